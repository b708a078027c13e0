#include "message.h"

#include "view/reading_window.h"

namespace tarn {

namespace {
constexpr int messageRow = 23;
constexpr int messageColumn = 3;
constexpr int colourSteps = 16;
constexpr int roundsShown = 80;
}  // namespace

void postMessage(GameState& game, const std::string& text) {
  postMessage(game, text, {text});
}

void postMessage(GameState& game, const std::string& text, const std::vector<std::string>& logged) {
  game.messageText = text;
  game.messagePending = true;
  logText(game.messageLog, speakerName(game.board, game.speakingSlot), logged);
}

void showMessageLog(GameState& game) {
  showReadingWindow(game.display, messageLogLines(game.messageLog));
}

int16_t stepMessageColour(GameState& game) {
  if (++game.messageColour >= colourSteps) {
    game.messageColour = 1;
    ++game.messageRounds;
  }
  if (game.messageRounds >= roundsShown) {
    game.messageRounds = 0;
    game.messageColour = 0;
    game.messagePending = false;
  }
  return game.messageColour;
}

void showMessage(GameState& game, const std::string& text) {
  writeMessage(game, text, stepMessageColour(game));
}

void writeMessage(GameState& game, const std::string& text, int colour) {
  TextScreen& screen = game.screen;
  screen.setForeground(colour);
  screen.setCursor(messageRow, messageColumn);
  screen.writeLine(text);
  screen.setForeground(15);
}

}  // namespace tarn
