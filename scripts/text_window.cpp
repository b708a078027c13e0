#include "text_window.h"

#include <string>
#include <vector>

#include "game/kept_state.h"
#include "game/message.h"
#include "script_lines.h"
#include "view/frame.h"
#include "view/list_window.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int boxColour = 6;    // brown
constexpr int textColour = 10;  // light green
constexpr int textColumn = 11;  // over the box's ">" marker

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

// A game closed while the window waits (a signal, a closed terminal) is kept as it stood when the
// window opened, with the object on the line before its block, so that the window shows again
// when the game is taken up: what the rest of the tick does has not happened yet.
void runTextWindow(GameState& game, int slot) {
  const KeptAsItStood kept(game, slot);
  BoardObject& object = game.board.objects[slot];
  std::vector<std::string> shown;
  const int length = collectBlock(game.board, slot, object.currentLine, shown);
  if (length > 0) object.currentLine = static_cast<int16_t>(object.currentLine + length - 1);

  logText(game.messageLog, speakerName(game.board, slot), shown);
  TextScreen& screen = game.screen;
  screen.setColour(textColour, 0);
  drawBox(screen, boxColour);
  screen.setForeground(textColour);
  const ListWindow window{shown, textColumn, textWindowWidth,           {},
                          {},    true,       readingRowOf(game.display)};
  showList(screen, window);
  if (!game.tape || !game.tape->closesWindow(game)) {
    scrollList(screen, window, [](const std::string& key, int) { return key == keys::Enter; });
  }

  screen.pollKey();  // a key pressed after Enter is dropped, so it does not reach the game
  refreshScreen(game.display);
}

}  // namespace tarn
