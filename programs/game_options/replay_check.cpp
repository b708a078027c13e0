/*
 * Plays a recording through the game's own loop on a headless screen and turns the outcome into a
 * status and a line.
 */
#include "replay_check.h"

#include "frontends/headless/headless_screen.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "scripts/object_scripts.h"

namespace tarn {

CheckResult checkRecording(const std::string& path) {
  GameReplay replay(path, {.fast = true, .endsGame = true});
  // Verified before a game exists, so a refused recording is never played.
  const std::string problem = replay.verify();
  if (!problem.empty()) return {2, problem};
  HeadlessScreen screen;
  GameState game(screen);
  installObjectScheduler(game);
  useTape(game, replay);
  try {
    runGame(game);
  } catch (const WaitsForAKey&) {
    return {1, "out of step at tick " + std::to_string(game.tickCount) +
                   ": the game waits for a key that the recording does not press"};
  }
  // runGame returning is not enough for status 0: the replay must also report no step astray.
  if (!replay.outOfStep().empty()) return {1, replay.outOfStep()};
  return {0, replay.finalLine()};
}

}  // namespace tarn
