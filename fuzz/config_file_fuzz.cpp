// Config.dat through readConfig, then the settings screen with the input's keys: whatever the
// file holds and whatever is typed, the settings stay in their ranges, and what is written reads
// back the same.
#include "harness.h"
#include "shell/settings.h"
#include "tests/support/memory_screen.h"

namespace tarn::fuzz {
namespace {

void requireInRange(const Settings& settings) {
  require(settings.gameSpeed >= 0 && settings.gameSpeed <= maxGameSpeed, "game speed");
  require(settings.displayMode == 0 || settings.displayMode == 1, "display mode");
  require(settings.redrawType == 0 || settings.redrawType == 1, "redraw type");
  require(settings.colourLetters == 0 || settings.colourLetters == 1, "colour letters");
}

void typeOnTheSettingsScreen(Settings& settings, std::string_view keys) {
  MemoryScreen screen;
  for (const std::string& key : keysOf(keys)) screen.pressKey(key);
  untilKeysRunOut([&] { showSettings(screen, settings); });
  requireInRange(settings);
}

}  // namespace

void runInput(std::string_view input) {
  const FileAndKeys parts = splitFileAndKeys(input);
  writeInputFile(configFileName, parts.file);
  Settings settings;
  readConfig(settings);
  requireInRange(settings);
  if (!parts.keys.empty()) typeOnTheSettingsScreen(settings, parts.keys);
  require(writeConfig(settings), "Config.dat was not written");
  Settings again{-1, -1, -1, 0};
  readConfig(again);
  require(again == settings, "Config.dat reads back otherwise");
}

}  // namespace tarn::fuzz
