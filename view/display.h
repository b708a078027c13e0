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

// An actor as a redraw drew it on the work page. Without padding, so that the actors of two
// redraws compare as bytes.
struct DrawnActor {
  int16_t x = 0;
  int16_t y = 0;
  int16_t foreground = 0;
  int16_t background = 0;
  uint8_t glyph = ' ';
  bool shown = false;
  bool operator==(const DrawnActor&) const = default;
};
// The actors as the last redraw drew them on the work page, kept as the records they were drawn
// from: while a kind's records are byte for byte the same, so is what they drew, and a redraw
// looks no further. Objects, whose records hold their scripts, are kept as drawn.
struct DrawnActors {
  std::array<Creature, maxCreatures + 1> creatures{};
  std::array<Item, maxItems + 1> items{};
  std::array<DrawnActor, maxObjects + 1> objects{};
  int16_t creatureCount = 0;
  int16_t itemCount = 0;
  int16_t objectCount = 0;
};

// The work page as the last redraw composed it (the terrain, the actors, the panel), and its
// change count just after: while the page is untouched and the terrain unchanged, a redraw
// composes again only the cells that actors left or entered, and draws the panel only when a
// value on it changed.
struct ComposedWork {
  uint64_t pageChanges = 0;
  PlayerState panel{};  // the values the panel shows
  DrawnActors actors{};
  bool valid = false;
  // The terrain page, copied from the work page before its panel was drawn, shows the panel
  // before this one around the board.
  bool terrainPanelBehind = false;
  // The game and spare pages' change counts just after the last redraw of the game copied the
  // work page onto them and drew the player, at playerX and playerY, on the game page: while
  // both are untouched, a redraw that composed a few cells copies only those.
  bool pagesCopied = false;
  uint64_t gamePageChanges = 0;
  uint64_t sparePageChanges = 0;
  int16_t playerX = 0;
  int16_t playerY = 0;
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
  ComposedWork composedWork{};
};

}  // namespace tarn
