// What a game is, apart from the program that runs it: the board as it stands, the main loop's
// counters, the message on show, what people said, the board's folder and the random generator.
// A save keeps all of it and a recording checks it; the one list of its fields that both follow
// is describeState (persistence/state_description.h).
#pragma once

#include <array>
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

// What the player brought onto the board in play, by #board, by Open or at start: a fall on the
// board starts it again with these.
struct Arrival {
  // The board's file in the board folder; empty when it is not known (no board yet, or a game
  // kept before arrivals were).
  std::string board;
  int16_t score = 0;
  int16_t health = 0;
  int16_t maxHealth = 0;
  int16_t ammo = 0;
  int16_t gems = 0;
  int16_t torches = 0;
  std::array<int16_t, keyColourCount + 1> keys{};  // slots 1..5, as the player's
};

// An adventure of more boards than this counts no more of them.
inline constexpr int maxVisitedBoards = 32;

// What the adventure's ending sums up, counted as it is played.
struct AdventureCounts {
  int16_t creaturesBeaten = 0;
  int16_t deaths = 0;
  // Ticks of play, the repetitions of a game over not counted.
  int32_t ticksPlayed = 0;
  // The board files arrived on, each once, in the order first reached: slots 1..boardsVisited.
  int16_t boardsVisited = 0;
  std::array<std::string, maxVisitedBoards + 1> visitedBoards{};
  // A script's #win ended the adventure.
  bool finished = false;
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

  Arrival arrival;
  AdventureCounts adventure;
};

}  // namespace tarn
