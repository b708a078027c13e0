// What a file that is not what it claims costs a reader: each kind under a board's, Config.dat's
// and help.dat's name, beside a shipped board, and a font of a few kilobytes that unpacks to 4 MB.
// Run: build/bench/hostile_files_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frontends/picture/psf_font.h"
#include "shell/help_viewer.h"
#include "shell/settings.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"

namespace tarn {
namespace {

using test::HostileKind;

// One folder per kind, each holding that kind as board.tbk, Config.dat and help.dat.
struct HostileFolders {
  test::TempDir dir;
  HostileFolders() {
    for (HostileKind kind : test::hostileKinds) {
      const std::string folder = dir.file(test::hostileName(kind));
      std::filesystem::create_directory(folder);
      for (const char* name : {"board.tbk", "Config.dat", "help.dat"}) {
        test::plantHostile(kind, folder + "/" + name);
      }
    }
  }
  std::string file(int kind, const char* name) const {
    return dir.file(test::hostileName(test::hostileKinds[kind]) + "/" + name);
  }
};

const HostileFolders& folders() {
  static const HostileFolders set;
  return set;
}

void setKindLabel(benchmark::State& state) {
  state.SetLabel(test::hostileName(test::hostileKinds[state.range(0)]));
}

void BM_LoadBoard(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  const std::string path = folders().file(static_cast<int>(state.range(0)), "board.tbk");
  for (auto _ : state) loadBoard(*board, path, Program::Game);
  setKindLabel(state);
}

void BM_ReadConfig(benchmark::State& state) {
  const std::string path = folders().file(static_cast<int>(state.range(0)), "Config.dat");
  for (auto _ : state) {
    Settings settings;
    benchmark::DoNotOptimize(readConfig(settings, path));
  }
  setKindLabel(state);
}

void BM_ReadHelp(benchmark::State& state) {
  const std::string path = folders().file(static_cast<int>(state.range(0)), "help.dat");
  for (auto _ : state) benchmark::DoNotOptimize(readHelpTopic(helpIndexTopic, path));
  setKindLabel(state);
}

void BM_LoadShippedBoard(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  for (auto _ : state) loadBoard(*board, TARNWICK_DATA_DIR "/start.tbk", Program::Game);
}

// A PSF2 header of 256 glyphs of 8 x 16 with a table, the glyphs, then 4 MB of table.
void BM_ReadFontWhoseTableUnpacksTo4MB(benchmark::State& state) {
  std::string font{'\x72', '\xB5', '\x4A', '\x86'};
  for (uint32_t value : {0u, 32u, 1u, 256u, 16u, 16u, 8u}) {
    for (int i = 0; i < 4; ++i) font += static_cast<char>(value >> (8 * i) & 0xFF);
  }
  font.append(256 * 16, '\x18');
  font.append(size_t{4} << 20, 'A');
  test::TempDir dir;
  const std::string path = dir.file("font.psf.gz");
  test::writeFile(path, test::gzipped(font));
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(readPsfFile(path, error));
  }
  state.SetLabel(std::to_string(test::gzipped(font).size()) + " bytes packed");
}

constexpr int kinds = static_cast<int>(std::size(test::hostileKinds));

BENCHMARK(BM_LoadBoard)->DenseRange(0, kinds - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadConfig)->DenseRange(0, kinds - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadHelp)->DenseRange(0, kinds - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadShippedBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFontWhoseTableUnpacksTo4MB)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
