// Creatures: their turns, their random steps, their attacks and their deaths.
#pragma once

#include <optional>

#include "game_state.h"
#include "probe.h"

namespace tarn {

// Creature n's turn, once per tick: it acts on the 100th tick after a board reset and then
// every 101 ticks.
void creatureTurn(GameState& game, int n);

// One step in a uniformly random direction. Returns the probe's answer, or nothing when the
// step would leave the board (no probe then).
std::optional<ProbeResult> moveCreature(GameState& game, int n);

// Every creature's turn, slots 1..creatureCount as counted when the turns begin.
void runCreatureTurns(GameState& game);

// Creatures whose hits are used up lose their kind: they no longer act nor show, but their
// records still stand on their cells.
void sweepDeadCreatures(GameState& game);
// How many ticks from the next one on pass until a creature's turn can change anything: the
// first tick on which a wandering creature steps (1 for the next tick), or limit when none does
// before it.
int64_t ticksUntilCreaturesAct(const Board& board, int64_t limit);

}  // namespace tarn
