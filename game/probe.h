// The cell probe that every mover asks before it enters a cell, and which carries out what
// entering or touching the cell does.
#pragma once

#include "game_state.h"

namespace tarn {

// Who is asking.
enum class ProbeMode { Player, Shot, Creature };

// The answer (Free "F", Blocked "Y", Creature "T", Player "Tp"). Creature is only left standing
// in Creature mode, and Player only arises there.
enum class ProbeResult { Free, Blocked, Creature, Player };

// x, y must lie on the board. May change the board, the player, object events and the message
// slot, play tunes and refresh the screen.
ProbeResult probeCell(GameState& game, int x, int y, ProbeMode mode);

}  // namespace tarn
