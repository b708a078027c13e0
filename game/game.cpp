#include "game.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "creatures.h"
#include "game_over.h"
#include "message.h"
#include "movement.h"
#include "saved_game.h"
#include "shell/game_menu.h"
#include "shell/help_viewer.h"
#include "shell/settings.h"
#include "shots.h"
#include "tunes.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

constexpr std::initializer_list<FunctionKey> allFunctionKeys = {FunctionKey::F1, FunctionKey::F2,
                                                                FunctionKey::F3, FunctionKey::F4};

// The menu, and what it did for the tape: an Open that loaded a board, new settings.
void runMenu(GameState& game) {
  const int64_t opens = game.boardFolder.opens;
  const Settings settings = game.settings;
  onF2(game.display, game.settings, game.files, &game.boardFolder);
  if (!game.tape) return;
  if (game.boardFolder.opens != opens) game.tape->boardOpened(game, game.boardFolder.file);
  if (game.settings != settings) game.tape->settingsChanged(game);
}

void runDisplayModeKey(GameState& game) {
  onF4(game.display, game.settings);
  if (game.tape) game.tape->settingsChanged(game);
}

// Every function key first tells the tape, which hands a replay to the player.
template <typename Handler>
std::function<void()> toldToTape(GameState& game, Handler handler) {
  return [&game, handler] {
    if (game.tape) game.tape->functionKey(game);
    handler();
  };
}

void registerFunctionKeys(GameState& game) {
  TextScreen& screen = game.screen;
  screen.setFunctionKeyHandler(
      FunctionKey::F1, toldToTape(game, [&game] { onF1(game.display, game.files.help()); }));
  screen.setFunctionKeyHandler(FunctionKey::F2, toldToTape(game, [&game] {
                                 if (game.inTickSteps) {
                                   game.menuWaiting = true;
                                 } else {
                                   runMenu(game);
                                 }
                               }));
  screen.setFunctionKeyHandler(FunctionKey::F3, toldToTape(game, [&game] { onF3(game.display); }));
  screen.setFunctionKeyHandler(FunctionKey::F4,
                               toldToTape(game, [&game] { runDisplayModeKey(game); }));
}

// Marks the tick's steps as running, however they end.
struct TickSteps {
  explicit TickSteps(GameState& g) : game(g) { game.inTickSteps = true; }
  ~TickSteps() { game.inTickSteps = false; }
  TickSteps(const TickSteps&) = delete;
  TickSteps& operator=(const TickSteps&) = delete;
  GameState& game;
};

// An F2 pressed during the last tick's steps.
void runWaitingMenu(GameState& game) {
  if (!game.menuWaiting) return;
  game.menuWaiting = false;
  runMenu(game);
}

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
void waitForTick(GameState& game) {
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

void updateTickDelay(GameState& game) {
  const int inFlight = game.board.shotsInFlight;
  const int speed = game.settings.gameSpeed;
  game.tickDelay = saturate16(inFlight <= 0 ? speed : speed / inFlight);
}

// One key per tick: space fires, arrows move, L shows what people said, everything else is
// ignored.
void handleKey(GameState& game) {
  std::string key = game.screen.pollKey();
  if (game.tape) key = game.tape->tickKey(game, key);
  if (key.empty()) return;
  key = lowerKey(key);
  if (key == " ") {
    fireShot(game);
    return;
  }
  if (key == messageLogKey) {
    showMessageLog(game);
    return;
  }
  const int16_t d = arrowDirection(key);
  if (d != Direction::None) movePlayer(game, d);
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
bool runTickSteps(GameState& game) {
  updateTickDelay(game);
  if (game.messagePending) showMessage(game, game.messageText);
  game.spinCount = 0;
  if (game.board.player.health <= 0) {
    runGameOverStep(game);
    return false;
  }
  handleKey(game);
  runShots(game);
  sweepDeadCreatures(game);
  runCreatureTurns(game);
  if (game.objectTurns) game.objectTurns(game);
  return true;
}

}  // namespace

void initialiseGame(GameState& game) {
  removeHandOverFile(game.files);
  game.screen.playTune(tunes::startUp);
  readConfig(game.settings, game.files.config());
  setDisplayMode(game.screen, game.settings);
  resetBoard(game.board, Program::Game);
}

// The failure rule needs nothing installed: operations report failure through their results and
// leave their values as they were, so the program goes on with its next step.
void startGame(GameState& game) {
  game.files = programFilesHere();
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

void runTicks(GameState& game, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    runWaitingMenu(game);
    if (game.repeatingGameOver) {
      paceGameOverRepetition(game);
    } else {
      waitForTick(game);
    }
    if (game.tape) game.tape->beforeTick(game);
    {
      const TickSteps steps(game);
      game.repeatingGameOver = !runTickSteps(game);
    }
    ++game.tickCount;
    if (game.tape) game.tape->afterTick(game);
  }
}

namespace {

// A game played back from a recording is not the player's, and leaves their save alone.
void keepPlayersGame(GameState& game) {
  if (!game.tape || !game.tape->playsBack()) keepGame(game);
}

}  // namespace

void followOptions(GameState& game, const StartOptions& options) {
  if (options.saved) {
    continueSavedGame(game, *options.saved);
    return;
  }
  if (!options.refusal.empty()) postMessage(game, options.refusal);
  if (options.board) {
    openBoardOnStart(game.display, game.settings, *options.board, game.boardFolder);
  }
}

void runGame(GameState& game, const StartOptions& options) {
  try {
    startGame(game);
    followOptions(game, options);
    for (;;) runTicks(game, 1);
  } catch (const ProgramEnd& end) {
    // The menu's way of ending the program.
    if (!end.handOver) keepPlayersGame(game);
  } catch (const ScreenClosed&) {
    keepPlayersGame(game);
    throw;
  }
}

}  // namespace tarn
