// How long the adventure's walkthrough takes to replay as --replay --fast --check replays it:
// the route from First Steps to the closing window,
// from tests/shell/walkthrough.rec beside the shipped boards. Run: build/bench/replay_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "frontends/headless/headless_screen.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "scripts/object_scripts.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// The boards and the recording in a scratch folder of their own.
struct Folder {
  Folder() {
    fs::create_directories(path);
    for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
      fs::copy_file(entry.path(), path / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
    fs::copy_file(TARNWICK_WALKTHROUGH, path / "walkthrough.rec",
                  fs::copy_options::overwrite_existing);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path = fs::temp_directory_path() / "tarnwick-replay-bench";
};

void walkthroughChecked(benchmark::State& state) {
  Folder folder;
  const std::string recording = (folder.path / "walkthrough.rec").string();
  int64_t ticks = 0;
  for (auto _ : state) {
    GameReplay replay(recording, {.fast = true, .endsGame = true});
    if (!replay.verify().empty()) state.SkipWithError("the walkthrough does not verify");
    HeadlessScreen screen;
    GameState game(screen);
    installObjectScheduler(game);
    useTape(game, replay);
    runGame(game);
    if (replay.finalLine().empty()) state.SkipWithError(replay.outOfStep().c_str());
    ticks += game.tickCount;
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(walkthroughChecked)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
