// "#put": terrain placed next to an object.
#pragma once

#include <string_view>

#include "game/game_state.h"

namespace tarn {

// Lays the terrain a lower-cased "#put" line asks for and redraws; a target outside the grid
// changes nothing.
void runPut(GameState& game, const BoardObject& object, std::string_view line);

}  // namespace tarn
