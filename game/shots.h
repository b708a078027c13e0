// Shooting: firing, the 20-slot table of shots in flight, their steps and their marks.
#pragma once

#include "game_state.h"

namespace tarn {

// The space bar: spends one round and launches a shot in the last arrow direction.
void fireShot(GameState& game);

// Whether the shots take a step on this tick; counts the tick toward the step.
bool shotStepDue(GameState& game);
// One step of shot slot s; a slot not in flight is skipped.
void stepShot(GameState& game, int s);
// The shot step over every slot, 1..20 in order.
void stepShots(GameState& game);

// Marks every shot in flight whose cell is open to view with an "o".
void drawShots(GameState& game);
// A shot is in flight or counted as one: the ticks then draw, step and shorten.
bool shotsAround(const Board& board);

}  // namespace tarn
