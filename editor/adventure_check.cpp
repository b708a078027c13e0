/*
 * Turns an already read list of map boards into one list of problem lines and a one-line summary.
 * The search for the start board comes first, then each board's own problems in list order, then
 * the search for an ending. The summary is built last because its wording depends on whether the
 * problem list stayed empty.
 */
#include "adventure_check.h"

#include <algorithm>

#include "counted.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

bool hasStart(const std::vector<MapBoard>& boards) {
  return std::any_of(boards.begin(), boards.end(),
                     [](const MapBoard& board) { return board.file == startBoardFileName; });
}

std::vector<std::string> endingsOf(const std::vector<MapBoard>& boards) {
  std::vector<std::string> endings;
  for (const MapBoard& board : boards) {
    if (board.reached && board.endsAdventure()) endings.push_back(board.file);
  }
  return endings;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

AdventureCheck checkAdventure(const std::vector<MapBoard>& boards) {
  AdventureCheck check;
  if (!hasStart(boards)) {
    check.problems.push_back(startBoardFileName + ": missing: the adventure starts on it");
  }
  for (const MapBoard& board : boards) {
    for (const std::string& problem : board.problems) {
      check.problems.push_back(board.file + ": " + problem);
    }
    if (!board.reached) {
      check.problems.push_back(
          board.file + ": nothing leads here: no board on the route sends the player to it");
    }
  }
  const std::vector<std::string> endings = endingsOf(boards);
  // An empty folder already has its missing start line, and front() needs a board to name. An
  // ending on a board the route never reaches does not count.
  if (!boards.empty() && endings.empty()) {
    check.problems.push_back(boards.front().file +
                             ": the adventure never ends: every board on its route sends the "
                             "player on");
  }
  const std::string checked = counted(boards.size(), "board", "boards") + " checked";
  // No problems means a start board was found and endings has a name, so joined never gives an
  // empty text here.
  check.summary = check.problems.empty()
                      ? checked + ", no problems; the adventure ends on " + joined(endings)
                      : checked + ", " + counted(check.problems.size(), "problem", "problems");
  return check;
}

}  // namespace tarn
