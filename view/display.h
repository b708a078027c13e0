// What the drawing operations work on: the screen, the board, and which program draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/text_screen.h"
#include "world/board.h"

namespace tarn {

// The terrain as the last redraw drew it on the terrain page, and that page's change count just
// after: while the page is untouched, the next redraw draws only the cells that changed.
struct DrawnTerrain {
  std::array<std::array<Cell, boardHeight + 1>, boardWidth + 1> cells{};
  uint64_t pageChanges = 0;
  bool valid = false;
};

struct Display {
  TextScreen& screen;
  Board& board;
  Program program = Program::Game;
  // Game: set when an arrow key was handled; the next refresh clears it and queues the click.
  bool justMoved = false;
  // Editor: the cursor on the board, 1..78 and 1..13.
  int16_t cursorX = 1;
  int16_t cursorY = 1;
  // Editor: the board's file, shown beside the title; empty before the first save or open.
  std::string fileName{};
  // Game: redraws draw the terrain only where it changed (false: all of it, every time).
  bool drawChangesOnly = true;
  // Game: keys and doors of the key colours, and the key marks of the status panel, are drawn
  // as their colour's first letter (the setting of that name).
  bool colourLetters = false;
  // Game: drawn for a screen reader that reads where the terminal's cursor rests, on the status
  // line: a message stays there, in one colour, until something else takes its place, and a
  // window writes its top line there too.
  bool plain = false;
  DrawnTerrain drawnTerrain{};
};

}  // namespace tarn
