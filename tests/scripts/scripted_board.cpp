/*
 * Builds one-object boards and drives them for the script tests. A plan is written to a board file
 * and loaded from it, so scripts pass through the real loader; setScript goes around it by writing
 * to memory, and therefore has to follow load. Each tick then runs the object turns directly,
 * without the rest of the main loop.
 */
#include "scripted_board.h"

#include "scripts/object_scripts.h"
#include "tests/support/page_dump.h"
#include "view/board_loading.h"

namespace tarn::test {

BoardPlan::ObjectAt scriptedObject(int x, int y, std::vector<std::string> lines) {
  return BoardPlan::ObjectAt{"Scripted", x, y, 15, 0, 1, std::move(lines)};
}

BoardPlan boardWith(BoardPlan::ObjectAt object) {
  BoardPlan plan;
  plan.objects.push_back(std::move(object));
  return plan;
}

// GoogleTest takes only letters, digits and underscores in these names. The index keeps lines
// apart that differ only in dropped characters: "/n" at 0 and "#n" at 1 become "n_0" and "n_1".
std::string caseName(const std::string& line, size_t index) {
  std::string name;
  for (char c : line) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  }
  return name + "_" + std::to_string(index);
}

ScriptedBoard::ScriptedBoard() {
  for (FunctionKey key : {FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}) {
    screen.setFunctionKeyHandler(key, [this, key] { handled.push_back(key); });
  }
  screen.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4},
                            true);
}

void ScriptedBoard::load(const BoardPlan& plan) {
  loadBoardOnScreen(game.display, plan.writeTo("board.tbk"), false);
}

void ScriptedBoard::pressInTurn(const std::vector<std::string>& keys) {
  Micros when = screen.now();
  for (const std::string& key : keys) screen.pressKeyAt(when += 1000, key);
}

void ScriptedBoard::tick(int count) {
  for (int n = 0; n < count; ++n) runObjectTurns(game);
}

void ScriptedBoard::setScript(int slot, const std::vector<std::string>& lines) {
  auto& script = game.board.scriptLines[slot];
  // Goes through every line, so that nothing of a longer earlier script remains. The current line
  // is left alone.
  for (int n = 1; n <= maxScriptLines; ++n) {
    script[n] = n <= static_cast<int>(lines.size()) ? lines[n - 1] : "";
  }
  game.board.objects[slot].lineCount = static_cast<int16_t>(lines.size());
}

std::string ScriptedBoard::shownText(int row, int first, int last) const {
  return rowText(screen, gamePage, row, first, last);
}

}  // namespace tarn::test
