#include "message.h"

#include <algorithm>

#include "screen/traps_off.h"
#include "view/frame.h"
#include "view/reading_window.h"

namespace tarn {

namespace {

constexpr int colourSteps = 16;
constexpr int roundsShown = 80;

// For a screen reader the message is written as it stays: in white, to the end of the line, so
// that nothing of a longer one before is left. Its colour steps and its last write in black
// (which would have it said again at every one of them) change nothing on the screen.
void writeSteadyMessage(TextScreen& screen, const std::string& text, int colour) {
  if (colour == 0) return;
  std::string line = text.substr(0, statusLineWidth);
  line.resize(statusLineWidth, ' ');
  screen.setForeground(15);
  screen.setCursor(statusLineRow, statusLineColumn);
  screen.writeText(line);
}

}  // namespace

void postMessage(GameState& game, const std::string& text) {
  postMessage(game, text, {text});
}

void postMessage(GameState& game, const std::string& text, const std::vector<std::string>& logged) {
  game.messageText = text;
  game.messagePending = true;
  logText(game.messageLog, speakerName(game.board, game.speakingSlot), logged);
}

// As a text window: no help or menu over it while it waits for Enter (F3 and F4 still redraw).
void showMessageLog(GameState& game) {
  const FunctionKeysOff trapsOff(game.screen);
  showReadingWindow(game.display, messageLogLines(game.messageLog));
}

int16_t stepMessageColour(GameState& game) {
  if (++game.messageColour >= colourSteps) {
    game.messageColour = 1;
    ++game.messageRounds;
  }
  // From colour 0 and round 0, 80 rounds of colours 1 to 15 make 1200 draws; the 1201st returns 0
  // and clears the flag.
  if (game.messageRounds >= roundsShown) {
    game.messageRounds = 0;
    game.messageColour = 0;
    game.messagePending = false;
  }
  return game.messageColour;
}

namespace {

// The display's place on its cycle of 15 colours a round for 80 rounds and the step that retires
// it: 0 retired, then each round's colours in turn; -1 off the cycle (a state a step or a few
// bring onto it).
int64_t placeOnCycle(const GameState& game) {
  const int colour = game.messageColour;
  const int rounds = game.messageRounds;
  if (colour == 0 && rounds == 0) return 0;
  if (colour < 1 || colour >= colourSteps || rounds < 0 || rounds >= roundsShown) return -1;
  return int64_t{rounds} * (colourSteps - 1) + colour;
}

}  // namespace

// Steps on the cycle are counted, not taken: a game over passes hundreds at every wake.
int16_t stepMessageColours(GameState& game, int64_t steps) {
  constexpr int64_t cycle = (colourSteps - 1) * roundsShown + 1;
  for (; steps > 0 && placeOnCycle(game) < 0; --steps) stepMessageColour(game);
  if (steps <= 0) return game.messageColour;
  const int64_t from = placeOnCycle(game);
  // Retired on the way: some step lands on the cycle's start.
  if (from + steps >= cycle) game.messagePending = false;
  const int64_t to = (from + steps) % cycle;
  game.messageColour = static_cast<int16_t>(to == 0 ? 0 : (to - 1) % (colourSteps - 1) + 1);
  game.messageRounds = static_cast<int16_t>(to == 0 ? 0 : (to - 1) / (colourSteps - 1));
  return game.messageColour;
}

void showMessage(GameState& game, const std::string& text) {
  writeMessage(game, text, stepMessageColour(game));
}

void writeMessage(GameState& game, const std::string& text, int colour) {
  TextScreen& screen = game.screen;
  if (game.display.plain) {
    writeSteadyMessage(screen, text, colour);
  } else {
    screen.setForeground(colour);
    screen.setCursor(statusLineRow, statusLineColumn);
    screen.writeLine(text);
  }
  screen.setForeground(15);
}

}  // namespace tarn
