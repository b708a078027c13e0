// What a line of 3 MB costs: reading each kind of file that holds one (and a board that claims
// 2147483647 creatures), and a game tick in which an object executes it, beside a short line and
// beside the same line kept whole in memory, as it was before the readers cut it.
// Run: build/bench/long_lines_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "scripts/object_scripts.h"
#include "shell/help_viewer.h"
#include "shell/settings.h"
#include "tests/support/huge_files.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"
#include "world/board_file.h"

namespace tarn {
namespace {

using test::TempDir;

// The files are made once, for all the benchmarks.
struct HugeFileSet {
  TempDir dir;
  std::string title = dir.file("title.tbk");
  std::string script = dir.file("script.tbk");
  std::string count = dir.file("count.tbk");
  std::string help = dir.file("help.dat");
  std::string config = dir.file("Config.dat");
  HugeFileSet() {
    test::writeHugeTitleBoard(title);
    test::writeHugeScriptBoard(script);
    test::writeHugeCountBoard(count);
    test::writeHugeHelp(help);
    test::writeHugeConfig(config);
  }
};

const HugeFileSet& files() {
  static const HugeFileSet set;
  return set;
}

void loadBoardFile(benchmark::State& state, const std::string& path) {
  auto board = std::make_unique<Board>();
  for (auto _ : state) loadBoard(*board, path, Program::Game);
}

void BM_LoadBoardWithA3MBTitle(benchmark::State& state) {
  loadBoardFile(state, files().title);
}
void BM_LoadBoardWithA3MBScriptLine(benchmark::State& state) {
  loadBoardFile(state, files().script);
}
void BM_LoadBoardClaiming2147483647Creatures(benchmark::State& state) {
  loadBoardFile(state, files().count);
}
void BM_ReadHelpWithA3MBLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readHelpTopic("Index", files().help));
}
void BM_ReadConfigWithALongNumber(benchmark::State& state) {
  Settings settings;
  for (auto _ : state) readConfig(settings, files().config);
}
BENCHMARK(BM_LoadBoardWithA3MBTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardWithA3MBScriptLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardClaiming2147483647Creatures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHelpWithA3MBLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConfigWithALongNumber)->Unit(benchmark::kMillisecond);

enum class Line { Short, Huge, HugeKeptWhole };

const char* nameOf(Line line) {
  switch (line) {
    case Line::Short:
      return "a line of 2 characters";
    case Line::Huge:
      return "the 3 MB line as loaded";
    default:
      return "the 3 MB line kept whole";
  }
}

// One tick of the game in which object 1 of the script board executes its second line: "$xxx..."
// (a text window, closed at once by Enter), or the same line without its "$", which is no
// command.
void tickOnALine(benchmark::State& state, bool textWindow) {
  TempDir scratch;
  std::filesystem::current_path(scratch.path());
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  installObjectScheduler(*game);
  startGame(*game);
  loadBoardOnScreen(game->display, files().script, false);
  const auto line = static_cast<Line>(state.range(0));
  std::string& text = game->board.scriptLines[1][2];
  if (line == Line::Short) text = "$x";
  if (line == Line::HugeKeptWhole) text = "$" + std::string(test::hugeLineLength - 1, 'x');
  if (!textWindow) text[0] = 'x';
  for (auto _ : state) {
    game->board.objects[1].currentLine = 1;
    if (textWindow) {
      screen.pressKey(keys::Enter);
      screen.pressKey(keys::Enter);
    }
    runTicks(*game, 1);
  }
  state.SetLabel(nameOf(line));
}

void BM_TickOnATextLine(benchmark::State& state) {
  tickOnALine(state, true);
}
void BM_TickOnALineThatIsNoCommand(benchmark::State& state) {
  tickOnALine(state, false);
}
BENCHMARK(BM_TickOnATextLine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickOnALineThatIsNoCommand)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
