// A recording read through and, when its lines and boards hold, played back as --check plays it,
// beside the adventure's first two boards. Every key read has a name and a form of its own that
// read back as it. Whatever the file holds, the reading ends with one
// line or the end, and the replay with the final state or where it went out of step.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "screen/key_table.h"
#include "scripts/object_scripts.h"

namespace tarn::fuzz {
namespace {

namespace fs = std::filesystem;

void readThrough(const std::string& path) {
  RecordingReader reader(path);
  RecordingStart start;
  if (!reader.readStart(start)) {
    require(!reader.error().empty(), "a refused start without a reason");
    return;
  }
  RecordedEvent event;
  bool ended = false;
  while (reader.next(event)) {
    ended = event.kind == RecordedEvent::Kind::End;
    if (event.kind != RecordedEvent::Kind::Key) continue;
    require(keyOfName(keyName(event.key)) == event.key, "a key whose name reads as another");
    require(keyOfForm(keyForm(event.key)) == event.key, "a key without a form of its own");
  }
  require(ended != !reader.error().empty(), "a reading that ended neither at its end nor refused");
}

// The boards are read once: the fuzzer's timer interrupts file copies, but not writes from
// memory, which go on where they stopped.
struct Boards {
  Boards() {
    for (const char* name : {"start.tbk", "hollow.tbk"}) {
      std::ifstream file(fs::path(TARNWICK_DATA_DIR) / name, std::ios::binary);
      files.push_back({name, std::string(std::istreambuf_iterator<char>(file), {})});
      require(!files.back().second.empty(), "the adventure's boards cannot be read");
    }
  }
  std::vector<std::pair<std::string, std::string>> files;
};

}  // namespace

void runInput(std::string_view input) {
  static const Boards boards;
  for (const auto& [name, bytes] : boards.files) writeBytes(name, bytes);
  writeBytes("fuzz.rec", input);
  readThrough("fuzz.rec");
  GameReplay replay("fuzz.rec", {.fast = true, .endsGame = true});
  if (!replay.verify().empty()) return;
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  installObjectScheduler(*game);
  useTape(*game, replay);
  runGame(*game);
  require(!replay.outOfStep().empty() || !replay.finalLine().empty(),
          "a replay that ended without a verdict");
}

}  // namespace tarn::fuzz
