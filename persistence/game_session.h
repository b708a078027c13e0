// A game from start-up to its end as the programs run it: taken up from its save or opened on
// the board its command line names, played, and kept when it ends.
#pragma once

#include "game/game_state.h"
#include "start_options.h"

namespace tarn {

// What the command line asks for once start-up is done: the saved game is taken up, or the board
// it names is opened.
void followOptions(GameState& game, const StartOptions& options);

// Runs the game from start-up until the menu ends it. The game is kept in the save file when it
// ends by Exit, by a closing signal or by a closed terminal or window.
void runGame(GameState& game, const StartOptions& options = {});

}  // namespace tarn
