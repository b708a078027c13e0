#include "object_scripts.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "board_command.h"
#include "give_command.h"
#include "put_command.h"
#include "screen/traps_off.h"
#include "script_language.h"
#include "script_lines.h"
#include "text_window.h"
#include "view/renderer.h"
#include "win_command.h"
#include "world/saturate.h"

namespace tarn {

namespace {

constexpr int16_t maxCycle = 10;
// A script that runs past its last line stays one past it: those lines all read as empty.
constexpr int16_t pastLastLine = maxScriptLines + 1;

// What the game posts while a line runs was said by the object; the game speaks again after.
class Speaking {
 public:
  Speaking(GameState& game, int slot) : game_(game) {
    game_.speakingSlot = static_cast<int16_t>(slot);
  }
  ~Speaking() { game_.speakingSlot = 0; }
  Speaking(const Speaking&) = delete;
  Speaking& operator=(const Speaking&) = delete;

 private:
  GameState& game_;
};

struct Step {
  GameState& game;
  int slot;
  BoardObject& object;
  std::string_view line;     // lower-cased
  std::string_view written;  // as it stands in the script
  const CommandForm& form;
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
  const CycleOrder order = readCycleOrder(step.line);
  if (order.valid) {
    step.object.cycle = order.cycle;
  } else {
    step.game.screen.beep();
  }
}

// The name keeps its letter case, so it is read from the line as written.
void sendToBoard(Step& step) {
  runBoard(step.game, step.written);
}

// Moves test nothing; positions saturate so that an object walked off the board keeps a
// consistent place there.
void move(Step& step) {
  addSaturated(step.object.x, step.form.dx);
  addSaturated(step.object.y, step.form.dy);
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

void win(Step& step) {
  runWin(step.game);
}

struct Action {
  ScriptCommand command;
  void (*run)(Step&);
};

constexpr std::array<Action, 13> actions{{
    {ScriptCommand::EventLabel, doNothing},
    {ScriptCommand::ZapTouch, zapTouch},
    {ScriptCommand::Put, put},
    {ScriptCommand::Give, give},
    {ScriptCommand::Cycle, setCycle},
    {ScriptCommand::Board, sendToBoard},
    {ScriptCommand::Move, move},
    {ScriptCommand::Pause, pause},
    {ScriptCommand::End, stayOnLine},
    {ScriptCommand::Die, die},
    {ScriptCommand::Win, win},
    {ScriptCommand::TextLine, openTextWindow},
    {ScriptCommand::Other, doNothing},
}};

void runAction(Step& step) {
  for (const Action& action : actions) {
    if (action.command == step.form.command) action.run(step);
  }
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
    const int64_t boardsBefore = game.boardsSent;
    runObjectStep(game, slot);
    if (game.boardsSent != boardsBefore) return;  // the pace counters are the new board's now
  }
  if (idleCount == idleOpportunities) idleCount = 0;
  object.tick = 0;
}

}  // namespace

// A board a script sends the player to ends the round: its objects start on the next tick.
void runObjectTurns(GameState& game) {
  const int64_t boardsBefore = game.boardsSent;
  for (int slot = 1; slot <= maxObjects && game.boardsSent == boardsBefore; ++slot) {
    const BoardObject& object = game.board.objects[slot];
    if (object.active > 0 && objectSlotInUse(object)) takeTurn(game, slot);
  }
}

void runObjectStep(GameState& game, int slot) {
  if (slot < 1 || slot > maxObjects) return;
  // F1 and F2 cannot interrupt a half-executed line.
  const FunctionKeysOff trapsOff(game.screen);
  const Speaking speaking(game, slot);
  BoardObject& object = game.board.objects[slot];
  object.cycle = std::clamp<int16_t>(object.cycle, 0, maxCycle);
  advanceLine(object);

  const std::string_view written = scriptLine(game.board, slot, object.currentLine);
  const std::string line = lowerScriptLine(written);
  const CommandForm& form = commandFor(line);
  Step step{game, slot, object, line, written, form};
  const int64_t boardsBefore = game.boardsSent;
  runAction(step);
  // The turn ends with a new board: its objects have no events of the old one to serve.
  if (game.boardsSent != boardsBefore) return;
  if (form.servesEvents) serveEvents(game.board, slot);
}

namespace {

// The pace counters of one object as takeTurn keeps them, and its place in the script.
struct Pace {
  int tick, cycle, idleCount, currentLine;
};

enum class StepEffect { Changes, Nothing, NothingEver };

// What a step does while no event waits: a label, an empty or unknown line changes nothing but
// the place; "#end" (or the end of the script) nothing at all, now and at every step after.
StepEffect stepEffect(const Board& board, int slot, Pace& pace) {
  const ObjectEvents& events = board.events[slot];
  if (events.touchPending || events.shotPending) return StepEffect::Changes;
  pace.cycle = std::clamp<int>(pace.cycle, 0, maxCycle);
  const int line = std::min(pace.currentLine + 1, int{pastLastLine});
  switch (commandFor(lowerScriptLine(scriptLine(board, slot, line))).command) {
    case ScriptCommand::End:
      return StepEffect::NothingEver;
    case ScriptCommand::EventLabel:
    case ScriptCommand::Other:
      if (line == pace.currentLine) return StepEffect::NothingEver;
      pace.currentLine = line;
      return StepEffect::Nothing;
    default:
      return StepEffect::Changes;
  }
}

// takeTurn's counters, one turn at a time, until a step changes something.
int64_t ticksUntilObjectActs(const Board& board, int slot, int64_t limit) {
  const BoardObject& object = board.objects[slot];
  Pace pace{object.tick, object.cycle, board.events[slot].idleCount, object.currentLine};
  int64_t ticks = 0;
  for (;;) {
    if (pace.tick < pace.cycle) {
      ticks += pace.cycle - pace.tick;
      pace.tick = pace.cycle;
      if (ticks >= limit) return limit;
      continue;
    }
    if (++ticks >= limit) return limit;
    if (pace.tick < 0) {
      pace.tick = 0;
      continue;
    }
    if (pace.idleCount > 0) {
      ++pace.idleCount;
    } else {
      const StepEffect effect = stepEffect(board, slot, pace);
      if (effect == StepEffect::Changes) return ticks;
      if (effect == StepEffect::NothingEver) return limit;
    }
    if (pace.idleCount == idleOpportunities) pace.idleCount = 0;
    pace.tick = 0;
  }
}

}  // namespace

int64_t ticksUntilObjectsAct(const GameState& game, int64_t limit) {
  int64_t first = limit;
  for (int slot = 1; slot <= maxObjects; ++slot) {
    const BoardObject& object = game.board.objects[slot];
    if (object.active > 0 && objectSlotInUse(object)) {
      first = std::min(first, ticksUntilObjectActs(game.board, slot, first));
    }
  }
  return first;
}

namespace {

class ScriptedObjects final : public ObjectScheduler {
 public:
  void runObjectTurns(GameState& game) const override { tarn::runObjectTurns(game); }
  int64_t ticksUntilObjectsAct(const GameState& game, int64_t limit) const override {
    return tarn::ticksUntilObjectsAct(game, limit);
  }
};

}  // namespace

void installObjectScheduler(GameState& game) {
  // It holds nothing of its own, so one serves every game.
  static const ScriptedObjects scripted;
  game.objectScheduler = &scripted;
}

}  // namespace tarn
