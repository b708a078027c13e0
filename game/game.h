// The game program: start-up and the main loop.
#pragma once

#include "game_state.h"

namespace tarn {

// Runs the game from start-up until the menu ends it.
void runGame(GameState& game);

}  // namespace tarn
