// A board's plan as make_sample_boards reads it. A plan that is taken makes a board within the
// tables a board file keeps, and that board written as a plan again (keeping the first plan's
// symbols, and without them) reads back into the same board file.
#include "harness.h"
#include "tools/boards/board_plan.h"
#include "world/board_file.h"

namespace tarn::fuzz {
namespace {

void requireWithinTheTables(const Board& board) {
  require(board.creatureCount >= 0 && board.creatureCount <= savedCreatures, "creatures");
  require(board.itemCount >= 0 && board.itemCount <= maxItems, "items");
  require(board.objectCount >= 0 && board.objectCount <= maxObjects, "objects");
  for (int i = 1; i <= board.objectCount; ++i) {
    require(board.objects[i].lineCount >= 0 && board.objects[i].lineCount <= maxScriptLines,
            "script lines");
    require(board.objects[i].name.size() == objectNameLength, "object name");
  }
  require(onBoard(board.player.x, board.player.y), "player's start");
}

void requireTheSameBoardFromItsPlan(Board& board, const plans::PlannedBoard* previous) {
  const plans::PlanWriting plan = plans::boardPlanText(board, "fuzz.tbk", previous);
  require(plan.error.empty(), "a planned board has a plan");
  plans::PlanReading again = plans::readBoardPlan(plan.text);
  require(again.error.empty(), "a written plan reads");
  require(boardFileText(*again.planned.board) == boardFileText(board), "the same board");
}

}  // namespace

void runInput(std::string_view input) {
  plans::PlanReading reading = plans::readBoardPlan(input);
  require(reading.error.empty() == (reading.planned.board != nullptr), "a board or an error");
  require(reading.error.find('\n') == std::string::npos, "one line");
  if (!reading.error.empty()) return;
  Board& board = *reading.planned.board;
  requireWithinTheTables(board);
  requireTheSameBoardFromItsPlan(board, &reading.planned);
  requireTheSameBoardFromItsPlan(board, nullptr);
}

}  // namespace tarn::fuzz
