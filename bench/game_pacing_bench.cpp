// How much CPU the game's main loop uses on a real clock while nothing happens, and how evenly
// it paces its ticks: on a front end that only sleeps, and in the window (which needs a display:
// bench/window_pacing.sh runs it on an X server of its own). Run: build/bench/game_pacing_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/module_devices.h"
#include "frontends/window/window_functions.h"
#include "game/game.h"
#include "screen/paged_screen.h"
#include "tests/support/memory_screen.h"

namespace tarn {
namespace {

// A front end on the real clock that really sleeps, with no keyboard and no output.
class SleepingScreen : public PagedScreen {
 public:
  SleepingScreen() : PagedScreen(std::make_unique<SilentSpeaker>()) {}
  Micros now() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
  }

 protected:
  void fetchInput() override {}
  void waitForInput(Micros deadline) override {
    std::this_thread::sleep_until(start_ + std::chrono::microseconds(deadline));
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_ = Clock::now();
};

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Start-up removes temp.dat from the current folder: run it in a scratch folder.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX");
    if (mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

constexpr int shippedSpeed = 500;

// The shipped speed on the empty start-up board: 100 ticks (one second) per iteration.
void measureIdleLoop(benchmark::State& state, PagedScreen& screen) {
  ScratchFolder scratch;
  GameState game(screen);
  game.settings.gameSpeed = shippedSpeed;
  startGame(game);
  runTicks(game, 10);  // settle

  // The loop sleeps over the ticks on which nothing happens: a hundred ticks are one wait.
  std::vector<double> lengths;
  const double cpuBefore = processCpuSeconds();
  const double wallBefore = wallSeconds();
  const int64_t ticksBefore = game.tickCount;
  for (auto _ : state) {
    const Micros before = screen.now();
    runTicks(game, 100);
    lengths.push_back(static_cast<double>(screen.now() - before));
  }
  const double wall = wallSeconds() - wallBefore;
  const double cpu = processCpuSeconds() - cpuBefore;
  const double ticks = static_cast<double>(game.tickCount - ticksBefore);
  state.counters["ticks_per_s"] = ticks / wall;
  state.counters["cpu_s_per_wall_s"] = cpu / wall;
  state.counters["cpu_us_per_tick"] = cpu * 1e6 / ticks;
  double sum = 0;
  for (double length : lengths) sum += length;
  state.counters["100_ticks_us_mean"] = sum / static_cast<double>(lengths.size());
  state.counters["100_ticks_us_max"] = *std::max_element(lengths.begin(), lengths.end());
}

void BM_IdleLoopAtSpeed500(benchmark::State& state) {
  SleepingScreen screen;
  measureIdleLoop(state, screen);
}
BENCHMARK(BM_IdleLoopAtSpeed500)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same in the window, the page presented as it changes; silent, as the other front ends here.
void BM_WindowIdleLoopAtSpeed500(benchmark::State& state) {
  try {
    WindowScreen screen(windowDeviceFunctions(), nullptr);
    measureIdleLoop(state, screen);
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
  }
}
BENCHMARK(BM_WindowIdleLoopAtSpeed500)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The frozen game-over state at the shipped speed: 50 000 repetitions (one second) per iteration.
void BM_GameOverAtSpeed500(benchmark::State& state) {
  ScratchFolder scratch;
  SleepingScreen screen;
  GameState game(screen);
  game.settings.gameSpeed = shippedSpeed;
  startGame(game);
  game.board.player.health = 0;
  runTicks(game, 100);

  const double cpuBefore = processCpuSeconds();
  const double wallBefore = wallSeconds();
  const int64_t ticksBefore = game.tickCount;
  for (auto _ : state) runTicks(game, 50'000);
  const double wall = wallSeconds() - wallBefore;
  const double cpu = processCpuSeconds() - cpuBefore;
  state.counters["repetitions_per_s"] = static_cast<double>(game.tickCount - ticksBefore) / wall;
  state.counters["cpu_s_per_wall_s"] = cpu / wall;
}
BENCHMARK(BM_GameOverAtSpeed500)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The work of one tick itself, without waiting: the in-memory screen's clock is virtual.
void BM_TickWork(benchmark::State& state) {
  ScratchFolder scratch;
  MemoryScreen screen;
  GameState game(screen);
  startGame(game);
  const int creatures = static_cast<int>(state.range(0));
  game.board.creatureCount = static_cast<int16_t>(creatures);
  for (int i = 1; i <= creatures; ++i) {
    game.board.creatures[i] = Creature{1,
                                       12,
                                       0,
                                       static_cast<int16_t>(1 + i % 78),
                                       static_cast<int16_t>(1 + i % 13),
                                       CreatureKind::Ruffian};
  }
  for (auto _ : state) runTicks(game, 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickWork)->Arg(0)->Arg(50);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
