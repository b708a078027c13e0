#include "object_scripts.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "give_command.h"
#include "put_command.h"
#include "screen/renderer.h"
#include "script_lines.h"
#include "text_window.h"
#include "world/saturate.h"

namespace tarn {

namespace {

constexpr int16_t maxCycle = 10;
constexpr int16_t idleOpportunities = 100;
// A script that runs past its last line stays one past it: those lines all read as empty.
constexpr int16_t pastLastLine = maxScriptLines + 1;

// F1 and F2 cannot interrupt a half-executed line; they are trapped again however the step ends.
class FunctionKeysOff {
 public:
  explicit FunctionKeysOff(TextScreen& screen) : screen_(screen) {
    screen_.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2}, false);
  }
  ~FunctionKeysOff() { screen_.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2}, true); }
  FunctionKeysOff(const FunctionKeysOff&) = delete;
  FunctionKeysOff& operator=(const FunctionKeysOff&) = delete;

 private:
  TextScreen& screen_;
};

struct Step {
  GameState& game;
  int slot;
  BoardObject& object;
  std::string_view line;  // lower-cased
};

void doNothing(Step&) {}

void zapTouch(Step& step) {
  if (blankTouchHandler(step.game.board, step.slot)) step.object.currentLine = 0;
}

void put(Step& step) {
  runPut(step.game, step.object, step.line);
}

void give(Step& step) {
  runGive(step.game, step.line);
}

void setCycle(Step& step) {
  const char digit = step.line.size() >= 8 ? step.line[7] : '\0';
  if (digit >= '0' && digit <= '9') {
    step.object.cycle = static_cast<int16_t>(digit - '0');
  } else {
    step.game.screen.beep();
  }
}

// Moves test nothing; positions saturate so that an object walked off the board keeps a
// consistent place there.
void move(Step& step, int dx, int dy) {
  addSaturated(step.object.x, dx);
  addSaturated(step.object.y, dy);
  redrawBoard(step.game.display);
}

void pause(Step& step) {
  step.game.board.events[step.slot].idleCount = 1;
}

void stayOnLine(Step& step) {
  --step.object.currentLine;
}

void die(Step& step) {
  step.object.active = 0;
  redrawBoard(step.game.display);
}

void openTextWindow(Step& step) {
  runTextWindow(step.game, step.slot);
}

enum class Match { Is, StartsWith };

struct Command {
  Match match;
  std::string_view text;
  void (*run)(Step&);
  bool servesEvents = true;
};

// The first row that matches a line decides what it does.
constexpr std::array<Command, 20> commands{{
    {Match::Is, ";touch", doNothing},
    {Match::Is, ":touch", doNothing},
    {Match::Is, ";shot", doNothing},
    {Match::Is, ":shot", doNothing},
    {Match::Is, "#zap touch", zapTouch},
    {Match::StartsWith, "#put", put},
    {Match::StartsWith, "#give", give},
    {Match::StartsWith, "#cycle", setCycle},
    {Match::Is, "/n", [](Step& s) { move(s, 0, -1); }},
    {Match::Is, "/u", [](Step& s) { move(s, 0, -1); }},
    {Match::Is, "/s", [](Step& s) { move(s, 0, 1); }},
    {Match::Is, "/d", [](Step& s) { move(s, 0, 1); }},
    {Match::Is, "/e", [](Step& s) { move(s, 1, 0); }},
    {Match::Is, "/r", [](Step& s) { move(s, 1, 0); }},
    {Match::Is, "/w", [](Step& s) { move(s, -1, 0); }},
    {Match::Is, "/l", [](Step& s) { move(s, -1, 0); }},
    {Match::Is, "/i", pause},
    {Match::Is, "#end", stayOnLine},
    {Match::Is, "#die", die},
    {Match::StartsWith, "$", openTextWindow, false},
}};

constexpr Command anythingElse{Match::Is, "", doNothing};

bool matches(const Command& command, std::string_view line) {
  return command.match == Match::Is ? line == command.text : line.starts_with(command.text);
}

const Command& commandFor(std::string_view line) {
  for (const Command& command : commands) {
    if (matches(command, line)) return command;
  }
  return anythingElse;
}

// A touch is served before a shot; serving one ends the step, so the other waits.
void serveEvents(Board& board, int slot) {
  ObjectEvents& events = board.events[slot];
  BoardObject& object = board.objects[slot];
  if (events.touchPending) {
    if (const int label = findEventLabel(board, slot, ";touch", ":touch"); label > 0) {
      object.currentLine = static_cast<int16_t>(label);
      events.touchPending = false;
      return;
    }
  }
  if (events.shotPending) {
    if (const int label = findEventLabel(board, slot, ";shot", ":shot"); label > 0) {
      object.currentLine = static_cast<int16_t>(label);
      events.shotPending = false;
    }
  }
}

void advanceLine(BoardObject& object) {
  object.currentLine = static_cast<int16_t>(std::min(object.currentLine + 1, int{pastLastLine}));
}

void takeTurn(GameState& game, int slot) {
  BoardObject& object = game.board.objects[slot];
  int16_t& idleCount = game.board.events[slot].idleCount;
  if (object.tick < object.cycle) {
    ++object.tick;
    return;
  }
  if (object.tick < 0) {
    object.tick = 0;
    return;
  }
  if (idleCount > 0) {
    ++idleCount;
  } else {
    runObjectStep(game, slot);
  }
  if (idleCount == idleOpportunities) idleCount = 0;
  object.tick = 0;
}

}  // namespace

void runObjectTurns(GameState& game) {
  for (int slot = 1; slot <= maxObjects; ++slot) {
    if (game.board.objects[slot].active > 0 && objectSlotInUse(game.board.objects[slot])) {
      takeTurn(game, slot);
    }
  }
}

void runObjectStep(GameState& game, int slot) {
  if (slot < 1 || slot > maxObjects) return;
  const FunctionKeysOff trapsOff(game.screen);
  BoardObject& object = game.board.objects[slot];
  object.cycle = std::clamp<int16_t>(object.cycle, 0, maxCycle);
  advanceLine(object);

  // Commands ignore letter case, A..Z only, the same lowering that keys get.
  const std::string line = lowerKey(std::string(scriptLine(game.board, slot, object.currentLine)));
  const Command& command = commandFor(line);
  Step step{game, slot, object, line};
  command.run(step);
  if (command.servesEvents) serveEvents(game.board, slot);
}

}  // namespace tarn
