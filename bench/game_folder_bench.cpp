// What the launcher's preparation of the game folder costs before the game starts, on the real
// shipped data: the first run (every file copied, each flushed to the disk) and a later run with
// nothing to do (every file read and checked, nothing written). Run:
// build/bench/game_folder_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "programs/launcher/game_folder.h"
#include "tests/support/test_support.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

const fs::path shippedData = TARNWICK_SOURCE_DIR "/data";

void firstRun(benchmark::State& state) {
  test::TempDir home;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(home.path() / "game");
    fs::create_directory(home.path() / "game");
    state.ResumeTiming();
    benchmark::DoNotOptimize(prepareGameFolder(shippedData, home.path() / "game"));
  }
}
BENCHMARK(firstRun)->Unit(benchmark::kMillisecond);

void laterRun(benchmark::State& state) {
  test::TempDir home;
  prepareGameFolder(shippedData, home.path());
  for (auto _ : state) benchmark::DoNotOptimize(prepareGameFolder(shippedData, home.path()));
}
BENCHMARK(laterRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
