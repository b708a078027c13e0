// The game's three settings, their file Config.dat, the settings screen and the display mode.
#pragma once

#include <cstdint>
#include <string>

#include "program_files.h"
#include "screen/text_screen.h"

namespace tarn {

struct Settings {
  int16_t gameSpeed = 0;    // passes of the game loop per tick, 0..10000
  int16_t displayMode = 0;  // 0: 350 scan lines, 1: 400
  int16_t redrawType = 0;   // 1: redraw after every row while loading
  bool operator==(const Settings&) const = default;
};

constexpr int16_t maxGameSpeed = 10000;

// Keeps every setting within its range: speed 0..10000, the two switches 0 or 1 (else 0).
void limitSettings(Settings& settings);

// A missing or unreadable file leaves the settings as they are; so does an entry that is not a
// 16-bit number, an empty one, and one the file lacks. The limits apply after reading. Returns
// the line that says why a file that is there was refused (not a regular file, too large), or
// "".
std::string readConfig(Settings& settings, const std::string& path = configFileName);
// The one line " 250  1  0 " + CR LF, written whole or not at all. Returns false when the file
// could not be written; the settings stay in effect.
bool writeConfig(const Settings& settings, const std::string& path = configFileName);
// The settings screen, drawn over whatever is shown; Enter writes Config.dat and returns.
void showSettings(TextScreen& screen, Settings& settings, const std::string& path = configFileName);
void setDisplayMode(TextScreen& screen, const Settings& settings);

}  // namespace tarn
