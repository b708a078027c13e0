// The boards of the adventure shipped in data/, built with the program's own board records so
// that the files are valid by construction. make_sample_boards writes them; the tests check the
// shipped files against them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/board.h"

namespace tarn::samples {

struct SampleBoard {
  std::string fileName;  // in data/
  std::unique_ptr<Board> board;
};

// Map symbols, one per cell, 13 rows of 78:
//   terrain: ' ' space, '#' wall, 'S' solid rock, 'B' breakable wall, 'F' fake wall,
//            '~' water, '=' passage, '-' line wall, 'D' double-line wall, '%' tree (a green
//            wall), '^' a green fake wall that looks like a tree
//   on space: 'a' ammo, 't' torch, '*' gem, 'r' Ruffian, '@' the player's start,
//             keys 'K' 'G' 'Y' 'W' 'M' (blue, green, yellow, white, magenta) and their doors
//             'k' 'g' 'y' 'w' 'm', '0'..'9' the board's objects in order
// In the order the adventure visits them, from start.tbk to the last board.
std::vector<SampleBoard> sampleBoards();

}  // namespace tarn::samples
