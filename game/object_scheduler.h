// The objects' turns, which the scripts above the game take: the main loop runs them once per
// tick after the creatures, and asks them how long it may sleep.
#pragma once

#include <cstdint>

namespace tarn {

struct GameState;

class ObjectScheduler {
 public:
  virtual ~ObjectScheduler() = default;

  virtual void runObjectTurns(GameState& game) const = 0;
  // How many ticks from the next one on pass until an object's turn can change anything (1 for
  // the next tick), at most limit. Without a look-ahead of its own, a scheduler is counted on
  // every tick.
  virtual int64_t ticksUntilObjectsAct(const GameState&, int64_t /*limit*/) const { return 1; }
};

}  // namespace tarn
