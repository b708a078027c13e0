// "#win": the adventure is over.
#pragma once

#include "game/game_state.h"

namespace tarn {

// The first time, the game is marked finished (it is kept apart from a game in progress, so that
// the next game starts the adventure afresh) and its score goes among the adventure's best in
// the game folder; every time, the window sums the adventure up until Enter.
void runWin(GameState& game);

}  // namespace tarn
