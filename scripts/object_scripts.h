// The object scheduler and the interpreter of the objects' script lines.
#pragma once

#include "game/game_state.h"

namespace tarn {

// Gives every active object its turn, at its own pace; once per tick.
void runObjectTurns(GameState& game);
// Executes one line of object slot i's script.
void runObjectStep(GameState& game, int i);

}  // namespace tarn
