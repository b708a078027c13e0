// Writes the boards of the adventure from their plans, or a board file back into its plan:
//   make_sample_boards <plan folder> <board folder>   every plan's board, into the board folder
//   make_sample_boards --plan <board file> <plan>      the board's plan; a plan already there
//                                                      keeps its symbols and notes
#include <cstdio>
#include <filesystem>
#include <string>

#include "board_plan.h"
#include "sample_boards.h"
#include "world/board_file.h"

namespace {

using namespace tarn;

int usage() {
  std::fprintf(stderr,
               "usage: make_sample_boards <plan folder> <board folder>\n"
               "       make_sample_boards --plan <board file> <plan file>\n");
  return 2;
}

int writeBoards(const std::string& planFolder, const std::string& boardFolder) {
  const samples::Adventure adventure = samples::readAdventure(planFolder);
  if (!adventure.error.empty()) {
    std::fprintf(stderr, "make_sample_boards: %s\n", adventure.error.c_str());
    return 1;
  }
  for (const samples::SampleBoard& sample : adventure.boards) {
    const std::string path = boardFolder + "/" + sample.fileName;
    if (!saveBoard(*sample.board, path)) {
      std::fprintf(stderr, "make_sample_boards: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

// The plan already at the path, whose symbols the new one keeps; none when there is none.
std::optional<plans::PlanReading> previousPlan(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  plans::PlanReading reading = plans::readBoardPlanFile(path);
  if (!reading.error.empty())
    std::fprintf(stderr, "make_sample_boards: %s\n", reading.error.c_str());
  return reading;
}

int writePlan(const std::string& boardPath, const std::string& planPath) {
  FileRefusal refusal;
  ReadableFile file = openRegularFile(boardPath, largestBoardFile, &refusal);
  if (!file.isOpen()) {
    std::fprintf(stderr, "make_sample_boards: %s %s\n", boardPath.c_str(), refusal.why.c_str());
    return 1;
  }
  auto board = std::make_unique<Board>();
  loadBoard(*board, std::move(file), Program::Game);
  const std::optional<plans::PlanReading> previous = previousPlan(planPath);
  if (previous && !previous->error.empty()) return 1;
  const plans::PlanWriting plan =
      plans::boardPlanText(*board, std::filesystem::path(boardPath).filename().string(),
                           previous ? &previous->planned : nullptr);
  for (const std::string& left : plan.leftOut) {
    std::fprintf(stderr, "make_sample_boards: left out %s\n", left.c_str());
  }
  if (!plan.error.empty()) {
    std::fprintf(stderr, "make_sample_boards: %s: %s\n", boardPath.c_str(), plan.error.c_str());
    return 1;
  }
  if (!writeFileAtomically(planPath, plan.text)) {
    std::fprintf(stderr, "make_sample_boards: cannot write %s\n", planPath.c_str());
    return 1;
  }
  std::printf("%s\n", planPath.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--plan") return writePlan(argv[2], argv[3]);
  if (argc == 3) return writeBoards(argv[1], argv[2]);
  return usage();
}
