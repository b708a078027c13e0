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

  // Pacing: the front end's time at which the last tick was due. Loop passes are laid on this
  // schedule, so the game keeps its speed however long a tick's own work takes.
  Micros tickDueAt = 0;
  // The last tick ended in the game-over step: the loop goes on at its delay step, without idle
  // passes.
  bool repeatingGameOver = false;
  // Game-over repetitions since the loop last waited.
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
