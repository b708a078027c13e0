// The adventure as the player goes through it: what they brought onto the board in play, the way
// back onto it after a fall, and the counts its ending sums up.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace tarn {

inline constexpr std::string_view boardNotFoundMessage = "Board not found: ";

// What a start again on the board gives the player back of these values.
Arrival arrivalOf(const PlayerState& player, const std::string& boardFile);

// The player came onto the board file of that name in the board folder (by #board, by Open or
// at start): what they hold now is what a start again gives back, and the board is visited.
void noteArrival(PersistentState& state, const std::string& boardFile);
// The same after an Open, which noted its file in the board folder.
void noteOpened(PersistentState& state);

// Loads the board that a plain name stands for in the board folder, as the menu's Open loads it;
// false, and nothing changed, when there is none (a name with a folder part, a missing file).
bool loadBoardOfFolder(GameState& game, const std::string& name);

// Enter at the game-over screen: the board the player arrived on is loaded again, and they get
// back what they brought onto it. The tape hears of it as of a #board. False when the board is
// not known or no longer there (then the message says which).
bool startBoardAgain(GameState& game);

// The player beat a creature, by a shot or by running into it or it into them: 100 points.
void beatCreature(GameState& game);

// After every tick: one of play counts toward the time played, and a game over that begins on it
// is a death. `over` says whether the tick ended in the game-over step.
void countTick(GameState& game, bool over);

}  // namespace tarn
