// What keeping the game costs as it ends, and taking it up again: the shipped Sunken Vault, and a
// board as large as a save can be (ten objects of 150 lines of 256 characters, none of them
// printable, so every byte is written in its longest form).
// Run: build/bench/saved_game_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "persistence/saved_game.h"
#include "persistence/state_comparison.h"
#include "persistence/state_summary.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"
#include "world/board_file.h"

namespace tarn {
namespace {

struct StartedGame {
  test::InTempDir here;
  MemoryScreen screen;
  std::unique_ptr<GameState> game = std::make_unique<GameState>(screen);
  explicit StartedGame(bool largest) {
    startGame(*game);
    loadBoardOnScreen(game->display, std::string(TARNWICK_DATA_DIR) + "/vault.tmk", false);
    game->boardFolder.path = here.dir().path();
    if (largest) fillEveryScript();
  }
  void fillEveryScript() {
    Board& board = game->board;
    for (int slot = 1; slot <= maxObjects; ++slot) {
      board.objects[slot].lineCount = maxScriptLines;
      for (int n = 1; n <= maxScriptLines; ++n)
        board.scriptLines[slot][n] = std::string(256, '\x01');
    }
  }
};

void BM_KeepTheGame(benchmark::State& state) {
  StartedGame started(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(keepGame(*started.game));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(savedGameText(*started.game).size()));
}

void BM_ReadAndContinue(benchmark::State& state) {
  StartedGame started(state.range(0) != 0);
  keepGame(*started.game);
  StartedGame resumed(false);
  const std::string path = started.game->files.save();
  for (auto _ : state) {
    const SaveReading reading = readSaveFile(path);
    continueSavedGame(*resumed.game, *reading.game);
  }
}

// The recorder sums the state before every tick the loop does not sleep over.
void BM_SummariseState(benchmark::State& state) {
  StartedGame started(false);
  for (auto _ : state) benchmark::DoNotOptimize(summariseState(*started.game));
}

// The tests compare two games played two ways after every tick.
void BM_CompareStates(benchmark::State& state) {
  StartedGame started(false);
  StartedGame other(false);
  other.game->random = started.game->random;
  other.game->boardFolder.path = started.game->boardFolder.path;
  if (!sameState(*started.game, *other.game)) state.SkipWithError("the two games differ");
  for (auto _ : state) benchmark::DoNotOptimize(firstDifference(*started.game, *other.game));
}

BENCHMARK(BM_KeepTheGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndContinue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummariseState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareStates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
