// Game over: the frozen game that waits for a function key to bring the player back.
#pragma once

#include "game_state.h"

namespace tarn {

inline const char* const gameOverMessage = "Game Over!!!   Hit F2 to continue!!!";
// What the message log says beside it, when the game knows the board the player arrived on.
inline const char* const startAgainLine = "Enter starts this board again as you came onto it.";

// The game-over step, run on every repetition of the loop while health is 0 or less. Health
// -1 records that this game over has had its tune. The message log keeps the message with what
// Enter does.
void runGameOverStep(GameState& game);

// The repetitions of a game over that change nothing but the message's colour: the tune has
// sounded and the message is the game-over one.
bool gameOverSettled(const GameState& game);

// A function key has given the player health again (a board was opened): the game-over message
// is not carried onto the new board's border, where nothing but F3 would wipe it.
void leaveGameOver(GameState& game);

}  // namespace tarn
