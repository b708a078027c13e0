/*
 * Reads every plan of a folder into a board, all or nothing: the first plan that fails ends the
 * reading and the boards already made are dropped.
 */
#include "sample_boards.h"

#include <algorithm>
#include <filesystem>

#include "board_plan.h"

namespace tarn::samples {

namespace {

std::vector<std::string> planFiles(const std::string& folder, std::string& error) {
  std::vector<std::string> files;
  std::error_code fault;
  // A folder that cannot be opened gives an empty loop and sets fault.
  for (const auto& entry : std::filesystem::directory_iterator(folder, fault)) {
    if (entry.path().extension() == ".plan") files.push_back(entry.path().string());
  }
  if (fault) error = folder + ": " + fault.message();
  // A directory is listed in no particular order; sorting keeps the boards' order the same on
  // every system.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

Adventure readAdventure(const std::string& planFolder) {
  Adventure adventure;
  for (const std::string& file : planFiles(planFolder, adventure.error)) {
    plans::PlanReading reading = plans::readBoardPlanFile(file);
    if (!reading.error.empty()) {
      adventure.error = reading.error;
      break;
    }
    adventure.boards.push_back({reading.planned.fileName, std::move(reading.planned.board)});
  }
  if (!adventure.error.empty()) adventure.boards.clear();
  return adventure;
}

std::string adventurePlanFolder() {
  return TARNWICK_PLANS_DIR;
}

}  // namespace tarn::samples
