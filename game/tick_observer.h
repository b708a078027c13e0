// What runs beside the main loop at every tick besides the game's own steps: the tape that
// records the game or plays one back, and the page that keeps the game when it is hidden.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

struct GameState;

class TickObserver {
 public:
  virtual ~TickObserver() = default;

  // Around the steps of every tick (game-over repetitions too); game.tickCount is the number of
  // ticks run before this one. sleptOver: the loop slept over the tick, as nothing can happen on
  // it; it reads no key and never waits. After a game-over step, which runs neither creatures
  // nor objects, game.repeatingGameOver is set.
  virtual void beforeTick(GameState&, bool /*sleptOver*/) {}
  virtual void afterTick(GameState&) {}
  // How many ticks from the next one on may pass before the observer wants one that the loop
  // wakes for (1 for the next tick), at most limit: the loop sleeps over none it wants.
  virtual int64_t ticksUntilWanted(const GameState&, int64_t limit) const { return limit; }
  // How many repetitions of a game over that change nothing but the message's colour may pass
  // from the next one on, at most limit, without the observer being told of each: the loop then
  // passes them at once.
  virtual int64_t repetitionsPassable(const GameState&, int64_t /*limit*/) const { return 0; }
};

// The observers of one game, told in the order they were added.
class TickObservers {
 public:
  static constexpr int most = 4;

  // Adding one that is there already does nothing; more than `most` is a fault of the program.
  void add(TickObserver& observer);
  void remove(TickObserver& observer);

  TickObserver* const* begin() const { return slots_.data(); }
  TickObserver* const* end() const { return slots_.data() + count_; }

 private:
  std::array<TickObserver*, most> slots_{};
  int count_ = 0;
};

}  // namespace tarn
