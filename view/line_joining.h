// Line and double-line cells drawn as box-drawing characters joined to their neighbours.
#pragma once

#include <cstdint>

#include "world/board.h"

namespace tarn {

uint8_t joinLine(const Board& board, int x, int y);
uint8_t joinDoubleLine(const Board& board, int x, int y);

}  // namespace tarn
