// Everything the game holds for one run: the board, the display, the settings and the main
// loop's own state. One object, created at start-up and passed where it is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game_random.h"
#include "game_tape.h"
#include "message_log.h"
#include "screen/text_screen.h"
#include "shell/board_opening.h"
#include "shell/program_files.h"
#include "shell/settings.h"
#include "view/display.h"
#include "world/board.h"

namespace tarn {

// The numeric-keypad layout used wherever a direction is stored.
struct Direction {
  enum : int16_t { None = 0, Down = 2, Left = 4, Right = 6, Up = 8 };
};

struct GameState {
  explicit GameState(TextScreen& s) : screen(s) {}
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  TextScreen& screen;
  Board board;
  Display display{screen, board, Program::Game};
  Settings settings;
  // Config.dat, help.dat and temp.dat stay in the folder the game started in.
  ProgramFiles files;
  // Where the board in play was opened from; scripts send the player to boards of that folder.
  BoardFolder boardFolder;
  // Boards that scripts have sent the player to. The object scheduler ends its round when this
  // changes, so nothing of the old board runs on the new one.
  int64_t boardsSent = 0;

  // Main loop.
  int16_t tickDelay = 0;
  int16_t spinCount = 0;
  int16_t shotPace = 0;
  int16_t lastDirection = Direction::None;

  // The one status message slot, shown at row 23.
  std::string messageText;
  bool messagePending = false;
  int16_t messageColour = 0;
  int16_t messageRounds = 0;
  // What was said this game, and the object whose script line is running (0 for none): the
  // messages posted meanwhile are its words.
  MessageLog messageLog;
  int16_t speakingSlot = 0;

  // Seeded once at start-up, or put back from a recording played back.
  GameRandom random;

  // The object scheduler, run once per tick after the creatures; the program installs it.
  std::function<void(GameState&)> objectTurns;
  // Its look-ahead, installed with it: how many ticks from the next one on pass until an
  // object's turn can change anything (1 for the next tick), at most limit. Without it the loop
  // counts on the objects every tick.
  std::function<int64_t(const GameState&, int64_t limit)> ticksUntilObjectsAct;

  // Pacing: the front end's time at which the last tick was due. Loop passes are laid on this
  // schedule, so the game keeps its speed however long a tick's own work takes.
  Micros tickDueAt = 0;
  // The last tick ended in the game-over step: the loop goes on at its delay step, without idle
  // passes.
  bool repeatingGameOver = false;
  // Look-ahead: the loop slept over ticks on which nothing could happen and woke at awakeAt.
  // The next quietTicks ticks that were due before then run without a look at the keyboard,
  // which had nothing for them.
  Micros awakeAt = 0;
  int64_t quietTicks = 0;
  // The colour of the last game-over message write that a run of quiet repetitions held back
  // (only the last one shows), or -1.
  int16_t heldMessageColour = -1;
  // In a replay: game-over repetitions since the loop last waited.
  int repetitionsSinceWait = 0;
  // Ticks run since start-up, game-over repetitions included.
  int64_t tickCount = 0;

  // Keeps a record of the game or plays one back; the program installs it.
  GameTape* tape = nullptr;
  // Ticks without their waits: a recording played back as fast as it can be.
  bool unpaced = false;
  // The steps of a tick are running. The menu of an F2 pressed meanwhile waits for the tick's
  // end, so that a board opened from it always takes over between two ticks.
  bool inTickSteps = false;
  bool menuWaiting = false;
};

}  // namespace tarn
