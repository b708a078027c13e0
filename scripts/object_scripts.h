// The object scheduler and the interpreter of the objects' script lines.
#pragma once

#include "game/game_state.h"

namespace tarn {

// Gives every active object its turn, at its own pace; once per tick.
void runObjectTurns(GameState& game);
// Executes one line of object slot i's script.
void runObjectStep(GameState& game, int i);
// How many ticks from the next one on pass until an object's turn can change anything: the
// first turn that runs a line other than a label, an empty or unknown line or "#end" (or that
// has events to serve), 1 for the next tick; limit when none does before it.
int64_t ticksUntilObjectsAct(const GameState& game, int64_t limit);
// Makes runObjectTurns the game's object scheduler, with its look-ahead.
void installObjectScheduler(GameState& game);

}  // namespace tarn
