// What a game is, apart from the program that runs it: the board as it stands, the main loop's
// counters, the message on show, what people said, the board's folder and the random generator.
// A save keeps all of it and a recording checks it; the one list of its fields that both follow
// is describeState (persistence/state_description.h).
#pragma once

#include <cstdint>
#include <string>

#include "game_random.h"
#include "message_log.h"
#include "shell/board_opening.h"
#include "world/board.h"

namespace tarn {

// The numeric-keypad layout used wherever a direction is stored.
struct Direction {
  enum : int16_t { None = 0, Down = 2, Left = 4, Right = 6, Up = 8 };
};

struct PersistentState {
  Board board;
  // Where the board in play was opened from; scripts send the player to boards of that folder.
  // Its path is the game's; the file and the count of Opens only tell the tape what the menu
  // did.
  BoardFolder boardFolder;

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
  // What was said this game.
  MessageLog messageLog;

  // Seeded once at start-up, or put back from a save or a recording played back.
  GameRandom random;
};

}  // namespace tarn
