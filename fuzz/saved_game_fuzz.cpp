// The save file as --resume reads it. A file that is taken up is played for some ticks with the
// input's keys, and what the game then keeps reads back into the same text; a refused file says
// why and leaves nothing to take up.
#include <memory>

#include "game/game.h"
#include "harness.h"
#include "persistence/saved_game.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"

namespace tarn::fuzz {
namespace {

constexpr int ticks = 100;

void requireReadsBack(const std::string& text) {
  const SaveReading again = readSavedGame(text);
  require(again.game != nullptr, "a kept game is refused");
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  startGame(*game);
  continueSavedGame(*game, *again.game);
  require(savedGameText(*game) == text, "a kept game reads back otherwise");
}

void playTheSavedGame(const PersistentState& saved, std::string_view keys) {
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  installObjectScheduler(*game);
  startGame(*game);
  continueSavedGame(*game, saved);
  std::vector<std::string> pressed = keysOf(keys);
  // The menu's file picker could wander out of the scratch folder.
  std::erase(pressed, keys::F2);
  KeyFeed(screen, passMicros).press(pressed);
  untilKeysRunOut([&] { runTicks(*game, ticks); });
  // A game that is over keeps no save (its health may stand at the game over's -1).
  if (game->board.player.health > 0) requireReadsBack(savedGameText(*game));
}

}  // namespace

void runInput(std::string_view input) {
  const FileAndKeys parts = splitFileAndKeys(input);
  writeBytes(savedGameFileName, parts.file);
  const SaveReading reading = readSaveFile(savedGameFileName);
  if (!reading.game) {
    require(!reading.reason.empty(), "a refusal without a reason");
    return;
  }
  playTheSavedGame(*reading.game, parts.keys);
}

}  // namespace tarn::fuzz
