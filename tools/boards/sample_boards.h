// The boards of the adventure shipped in data/, made from their plans (board_plan.h) in
// tools/boards/adventure/ with the program's own board records, so that the files are valid by
// construction. make_sample_boards writes them; the tests check the shipped files against them.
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

// The boards the plans of a folder make (every file ending in ".plan"), in the order of the
// plans' names, or the first plan's fault as one line.
struct Adventure {
  std::vector<SampleBoard> boards;
  std::string error;
};
Adventure readAdventure(const std::string& planFolder);

// The folder of the shipped adventure's plans, in the source tree.
std::string adventurePlanFolder();

}  // namespace tarn::samples
