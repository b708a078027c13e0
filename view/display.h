// What the drawing operations work on: the screen, the board, and which program draws.
#pragma once

#include <cstdint>

#include "screen/text_screen.h"
#include "world/board.h"

namespace tarn {

struct Display {
  TextScreen& screen;
  Board& board;
  Program program = Program::Game;
  // Game: set when an arrow key was handled; the next refresh clears it and queues the click.
  bool justMoved = false;
  // Editor: the cursor on the board, 1..78 and 1..13.
  int16_t cursorX = 1;
  int16_t cursorY = 1;
};

}  // namespace tarn
