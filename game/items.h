// Items, doors and keys: what the player's probe of a cell does with the items lying there.
#pragma once

#include "game_state.h"
#include "probe.h"

namespace tarn {

// The item step of a player probe of (x, y): collects or refuses every item on the cell and
// returns the result as it stands afterwards.
ProbeResult collectItems(GameState& game, int x, int y, ProbeResult result);

}  // namespace tarn
