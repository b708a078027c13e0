#include "text_window.h"

#include <string>
#include <vector>

#include "game/message.h"
#include "script_lines.h"
#include "view/reading_window.h"

namespace tarn {

namespace {

bool isTextLine(std::string_view line) {
  return !line.empty() && line.front() == '$';
}

// Collects the block's lines, without their "$" and cut to the window's width; returns the
// block's length, which may exceed what the window holds.
int collectBlock(const Board& board, int slot, int first, std::vector<std::string>& shown) {
  int length = 0;
  for (int n = first; n <= maxScriptLines && isTextLine(scriptLine(board, slot, n)); ++n) {
    ++length;
    if (static_cast<int>(shown.size()) < textWindowLines) {
      shown.emplace_back(scriptLine(board, slot, n).substr(1, textWindowWidth));
    }
  }
  return length;
}

}  // namespace

void runTextWindow(GameState& game, int slot) {
  BoardObject& object = game.board.objects[slot];
  std::vector<std::string> shown;
  const int length = collectBlock(game.board, slot, object.currentLine, shown);
  if (length > 0) object.currentLine = static_cast<int16_t>(object.currentLine + length - 1);

  logText(game.messageLog, speakerName(game.board, slot), shown);
  showReadingWindow(game.display, shown);
}

}  // namespace tarn
