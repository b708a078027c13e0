#include "game.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "adventure.h"
#include "creatures.h"
#include "game_menu.h"
#include "game_over.h"
#include "kept_state.h"
#include "message.h"
#include "movement.h"
#include "shell/help_viewer.h"
#include "shell/settings.h"
#include "shots.h"
#include "surroundings.h"
#include "tunes.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

constexpr std::initializer_list<FunctionKey> allFunctionKeys = {FunctionKey::F1, FunctionKey::F2,
                                                                FunctionKey::F3, FunctionKey::F4};

// The menu's Open: the picker's choice, or the one that a recording played back holds; the tape
// hears what it did. A game closed while the board loads is kept as it stood before.
void openFromMenu(GameState& game) {
  const KeptAsItStood kept(game);
  const std::optional<OpenedBoard> replayed =
      game.tape ? game.tape->replayedOpen(game) : std::nullopt;
  OpenedBoard opened;
  if (!replayed) {
    const std::optional<std::filesystem::path> file =
        openBoard(game.display, game.settings, &game.boardFolder);
    if (file) opened.file = *file;
  } else if (!replayed->file.empty()) {
    opened = *replayed;
    openBoardFile(game.display, game.settings, opened.file, &game.boardFolder, opened.refused);
  }
  if (!opened.file.empty()) noteOpened(game);
  if (game.tape) game.tape->boardOpened(game, opened);
}

// The menu, and the settings it left for the tape.
void runMenu(GameState& game) {
  const Settings settings = game.settings;
  onF2(game.display, game.settings, game.files, &game.boardFolder, [&game] { openFromMenu(game); });
  if (game.tape && game.settings != settings) game.tape->settingsChanged(game);
}

void runDisplayModeKey(GameState& game) {
  onF4(game.display, game.settings);
  if (game.tape) game.tape->settingsChanged(game);
}

void showHelp(GameState& game) {
  onF1(game.display, game.files.help());
}

// The screen tells the tape of every function key it serves, and serves none during a tick's
// steps but within a window.
void registerFunctionKeys(GameState& game) {
  TextScreen& screen = game.screen;
  screen.setFunctionKeyHandler(FunctionKey::F1, [&game] { showHelp(game); });
  screen.setFunctionKeyHandler(FunctionKey::F2, [&game] { runMenu(game); });
  screen.setFunctionKeyHandler(FunctionKey::F3, [&game] { onF3(game.display); });
  screen.setFunctionKeyHandler(FunctionKey::F4, [&game] { runDisplayModeKey(game); });
}

// Marks the tick's steps as running, however they end.
struct TickSteps {
  explicit TickSteps(GameState& g) : game(g) { game.inTickSteps = true; }
  ~TickSteps() { game.inTickSteps = false; }
  TickSteps(const TickSteps&) = delete;
  TickSteps& operator=(const TickSteps&) = delete;
  GameState& game;
};

void seedFromTimeOfDay(GameState& game) {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  seedRandom(game.random, static_cast<uint64_t>(now));
}

// With no such file there is nothing to do.
void removeHandOverFile(const ProgramFiles& files) {
  std::error_code ignored;
  std::filesystem::remove(files.handOver(), ignored);
}

// Keeps the schedule, unless the loop fell so far behind it that it starts again from now.
void keepSchedule(GameState& game, Micros due) {
  const Micros now = game.screen.now();
  game.tickDueAt = now - due > maxLagMicros ? now : due;
}

// The idle passes up to and including the tick's own pass: one wait on the front end,
// which serves function keys meanwhile.
void waitForThisTick(GameState& game) {
  const int passes = std::max(game.tickDelay - game.spinCount, 1);
  const Micros due = game.unpaced ? game.screen.now() : game.tickDueAt + passes * passMicros;
  game.screen.sleepUntil(due);
  game.spinCount = saturate16(game.spinCount + passes);
  keepSchedule(game, due);
}

// Between two game-over repetitions: function keys are served every time, and the waits for
// the repetitions' time are batched.
void paceGameOverRepetition(GameState& game) {
  game.screen.checkpoint();
  game.tickDueAt += passMicros;
  if (++game.repetitionsSinceWait < repetitionsPerWait) return;
  game.repetitionsSinceWait = 0;
  game.screen.sleepUntil(game.tickDueAt);
  keepSchedule(game, game.tickDueAt);
}

void waitForEveryTick(GameState& game) {
  if (game.repeatingGameOver) {
    paceGameOverRepetition(game);
  } else {
    waitForThisTick(game);
  }
}

// A replay, which may bring keys and function keys of its own on any tick, and a game played
// as fast as it goes.
bool wakesForEveryTick(const GameState& game) {
  return (game.tape && game.tape->playsBack()) || game.unpaced;
}

// The passes up to and including the next tick's own: game-over repetitions have none idle.
int passesBeforeNextTick(const GameState& game) {
  if (game.repeatingGameOver) return 1;
  return std::max(game.tickDelay - game.spinCount, 1);
}

// The passes of each tick after the next while nothing is in flight.
int passesOfLaterTicks(const GameState& game) {
  if (game.repeatingGameOver) return 1;
  return std::max<int>(game.settings.gameSpeed, 1);
}

// When the tick `ahead` ticks from now is due (1 is the next tick), while nothing is in flight.
Micros dueOfTick(const GameState& game, int64_t ahead) {
  const int64_t passes = passesBeforeNextTick(game) + (ahead - 1) * passesOfLaterTicks(game);
  return game.tickDueAt + passes * passMicros;
}

void passIdlePasses(GameState& game) {
  game.spinCount = saturate16(game.spinCount + passesBeforeNextTick(game));
}

// After a long wait in a function key's handler, the next tick is due now.
void restartScheduleAfterLag(GameState& game) {
  const Micros now = game.screen.now();
  if (now - dueOfTick(game, 1) > maxLagMicros) {
    game.tickDueAt = now - passesBeforeNextTick(game) * passMicros;
  }
}

// How many ticks from the next one on pass until one can change anything, at most limit (1:
// the next tick can). A key waiting is for the next tick.
int64_t ticksUntilSomethingHappens(const GameState& game, int64_t limit) {
  limit = std::min(limit, maxLookAhead);
  // A game over reads a key for Enter; function keys the wait serves.
  if (game.screen.keyQueued()) return 1;
  if (game.repeatingGameOver) {
    return gameOverSettled(game) ? std::min(limit, gameOverRepetitionsPerWake) : 1;
  }
  const Board& board = game.board;
  if (game.messagePending || board.player.health <= 0 || shotsAround(board)) return 1;
  int64_t ahead = ticksUntilCreaturesAct(board, limit);
  if (game.objectScheduler) {
    ahead = std::min(ahead, game.objectScheduler->ticksUntilObjectsAct(game, ahead));
  }
  for (const TickObserver* observer : game.tickObservers) {
    ahead = std::min(ahead, observer->ticksUntilWanted(game, ahead));
  }
  return std::max<int64_t>(ahead, 1);
}

void writeHeldMessage(GameState& game) {
  if (game.heldMessageColour < 0) return;
  writeMessage(game, game.messageText, game.heldMessageColour);
  game.heldMessageColour = -1;
}

// The wait before a tick: until its deadline, serving function keys, or, when nothing can
// happen on it, over it and the ticks after it up to the next one on which something can, or
// until a key comes. Returns true for a tick the loop slept over: it finds no key. A key that
// ends such a rest is answered at once: the tick that reads it, the same tick by count as
// ever, runs when the key comes rather than at its deadline (but not before the deadline of the
// tick before it), and the ticks after it keep theirs, so the pace is the same. A replay, which may
// bring keys and function keys of its own on any tick, has every tick waited for.
bool waitForTick(GameState& game, int64_t lookAhead) {
  if (wakesForEveryTick(game)) {
    waitForEveryTick(game);
    return false;
  }
  for (;;) {
    const Micros due = dueOfTick(game, 1);
    if (game.quietTicks > 0 && due < game.awakeAt) {
      --game.quietTicks;
      passIdlePasses(game);
      game.tickDueAt = due;
      return true;
    }
    writeHeldMessage(game);
    game.screen.checkpoint();
    restartScheduleAfterLag(game);
    const int64_t ahead = ticksUntilSomethingHappens(game, lookAhead);
    game.quietTicks = ahead - 1;
    if (ahead <= 1) {
      const Micros next = dueOfTick(game, 1);
      const bool answerNow = game.restEndedEarly && game.screen.keyQueued();
      game.restEndedEarly = false;
      // Never before the deadline of the tick before it, which may itself have come early.
      game.screen.sleepUntil(answerNow ? game.tickDueAt : next);
      passIdlePasses(game);
      keepSchedule(game, next);
      return false;
    }
    const Micros restEnd = dueOfTick(game, ahead);
    game.screen.waitForInputUntil(restEnd);
    game.awakeAt = game.screen.now();
    game.restEndedEarly = game.awakeAt < restEnd;
  }
}

void updateTickDelay(GameState& game) {
  const int inFlight = game.board.shotsInFlight;
  const int speed = game.settings.gameSpeed;
  game.tickDelay = saturate16(inFlight <= 0 ? speed : speed / inFlight);
}

// The tick's key, as the keyboard or the tape gives it. The help key is F1's, as the tape sees
// it too: it opens the help, and the tick has no key.
std::string tickKey(GameState& game) {
  const std::string key = game.screen.pollKey();
  if (key == helpKey) {
    showHelp(game);
    return "";
  }
  return game.tape ? game.tape->tickKey(game, key) : key;
}

// One key per tick: space fires, arrows and w a s d move, L shows what people said, X what lies
// around, Esc ends a board tried from the editor, everything else is ignored.
void handleKey(GameState& game) {
  std::string key = tickKey(game);
  if (key.empty()) return;
  if (key == keys::Esc && game.endsOnEsc) throw ProgramEnd{};
  key = lowerKey(key);
  if (key == " ") {
    fireShot(game);
    return;
  }
  if (key == messageLogKey) {
    showMessageLog(game);
    return;
  }
  if (key == describeKey) {
    showSurroundings(game);
    return;
  }
  const int16_t d = key.size() == 1 ? letterDirection(key) : arrowDirection(key);
  if (d != Direction::None) movePlayer(game, d);
}

// How many repetitions of a game over that change nothing but the message's colour may pass at
// once, from the one due now on: in a replay, which wakes for every tick, as many as the tape
// and every observer need not hear of one by one (up to the recording's next event), a frame's
// worth at its pace; in play, the quiet ones due before the loop woke. 0 or 1: none at once.
int64_t passableRepetitions(const GameState& game, int64_t most, bool sleptOver) {
  if (!gameOverSettled(game)) return 0;
  int64_t count = most;
  if (wakesForEveryTick(game)) {
    if (!game.unpaced) count = std::min(count, gameOverRepetitionsPerWake);
  } else {
    if (!sleptOver) return 0;
    const int64_t dueBeforeWake = (game.awakeAt - game.tickDueAt + passMicros - 1) / passMicros;
    count = std::min({count, game.quietTicks + 1, dueBeforeWake});
  }
  for (const TickObserver* observer : game.tickObservers) {
    count = std::min(count, observer->repetitionsPassable(game, count));
  }
  return count;
}

// Those repetitions all at once: their colour steps (the last written, or held for the wake as
// a quiet one's is), their count and their time. A replay at its pace waits for them.
void passRepetitions(GameState& game, int64_t count) {
  updateTickDelay(game);
  const int16_t colour = stepMessageColours(game, count);
  game.messagePending = true;
  game.spinCount = 0;
  game.tickCount += count;
  game.tickDueAt += (count - 1) * passMicros;
  if (!wakesForEveryTick(game)) {
    game.heldMessageColour = colour;
    game.quietTicks -= count - 1;
    return;
  }
  writeMessage(game, game.messageText, colour);
  if (!game.unpaced) game.screen.sleepUntil(game.tickDueAt);
}

void runShots(GameState& game) {
  drawShots(game);
  if (shotStepDue(game)) {
    game.shotPace = 0;
    stepShots(game);
  }
}

// One tick: message, health, key, shots, sweep, creatures, objects. Returns false when the game
// is over: the tick then ended after the health step, and the loop goes on at its delay.
// A tick the loop slept over reads no key, and a game-over repetition among them holds its
// message write back for the last one.
bool runTickSteps(GameState& game, bool sleptOver) {
  updateTickDelay(game);
  if (game.messagePending) {
    if (sleptOver) {
      game.heldMessageColour = stepMessageColour(game);
    } else {
      writeHeldMessage(game);
      showMessage(game, game.messageText);
    }
  }
  game.spinCount = 0;
  if (game.board.player.health <= 0) {
    runGameOverStep(game);
    // Enter starts the board again as the player came onto it; every other key is dropped.
    if (!sleptOver && tickKey(game) == keys::Enter) startBoardAgain(game);
    return false;
  }
  if (!sleptOver) handleKey(game);
  runShots(game);
  sweepDeadCreatures(game);
  runCreatureTurns(game);
  if (game.objectScheduler) game.objectScheduler->runObjectTurns(game);
  return true;
}

}  // namespace

bool isLetterCommandKey(const std::string& key) {
  const std::string lower = lowerKey(key);
  return lower == describeKey || (lower.size() == 1 && letterDirection(lower) != Direction::None);
}

void initialiseGame(GameState& game) {
  removeHandOverFile(game.files);
  game.screen.playTune(tunes::startUp);
  const std::string refused = readConfig(game.settings, game.files.config());
  if (!refused.empty()) postMessage(game, refused);
  setDisplayMode(game.screen, game.settings);
  applyDrawingSettings(game.display, game.settings);
  resetBoard(game.board, Program::Game);
}

// The failure rule needs nothing installed: operations report failure through their results and
// leave their values as they were, so the program goes on with its next step.
void startGame(GameState& game) {
  game.files.folder = programFilesHere().folder;
  registerFunctionKeys(game);
  seedFromTimeOfDay(game);
  game.board.formatVersion = 1.71f;
  initialiseGame(game);
  drawFrame(game.display);
  game.screen.setPages(gamePage, gamePage);
  game.screen.enableFunctionKeys(allFunctionKeys, true);
  redrawBoard(game.display);
  game.tickDelay = game.settings.gameSpeed;
  game.tickDueAt = game.screen.now();
}

void runTicks(GameState& game, int64_t n, int64_t lookAhead) {
  lookAhead = std::max(lookAhead, n);
  for (int64_t i = 0; i < n; ++i) {
    game.screen.beginTick();
    const bool sleptOver = waitForTick(game, lookAhead - i);
    if (game.repeatingGameOver && game.board.player.health > 0) leaveGameOver(game);
    if (const int64_t passable = passableRepetitions(game, n - i, sleptOver); passable > 1) {
      passRepetitions(game, passable);
      i += passable - 1;
      continue;
    }
    for (TickObserver* observer : game.tickObservers) observer->beforeTick(game, sleptOver);
    {
      const TickSteps steps(game);
      const bool over = !runTickSteps(game, sleptOver);
      countTick(game, over);
      game.repeatingGameOver = over;
    }
    ++game.tickCount;
    for (TickObserver* observer : game.tickObservers) observer->afterTick(game);
    game.screen.raiseHeldClose();
  }
  writeHeldMessage(game);
}

}  // namespace tarn
