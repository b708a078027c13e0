// The game's settings, their file Config.dat, the settings screen and the display mode.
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
  // 1: keys and doors are drawn as their colour's first letter (b, y, ... for keys, B, Y, ... for
  // doors) instead of their glyphs, for players who cannot tell the colours apart.
  int16_t colourLetters = 0;
  bool operator==(const Settings&) const = default;
};

constexpr int16_t maxGameSpeed = 10000;

// Keeps every setting within its range: speed 0..10000, the switches 0 or 1 (else 0).
void limitSettings(Settings& settings);

// A missing or unreadable file leaves the settings as they are; so does an entry that is not a
// 16-bit number, an empty one, and one the file lacks. The limits apply after reading. Returns
// the line that says why a file that is there was refused (not a regular file, too large), or
// "".
std::string readConfig(Settings& settings, const std::string& path = configFileName);
// The one line " 250  1  0 " + CR LF, written whole or not at all; with colour letters on, a
// second line " 1 " + CR LF after it. The three settings stay on the first line alone, as every
// reader of the file takes them, and a reader that takes three numbers never reaches the
// second line. Returns false when the file could not be written; the settings stay in effect.
bool writeConfig(const Settings& settings, const std::string& path = configFileName);
// The settings screen, drawn over whatever is shown; Enter writes Config.dat and returns.
void showSettings(TextScreen& screen, Settings& settings, const std::string& path = configFileName);
void setDisplayMode(TextScreen& screen, const Settings& settings);

// The settings a recording keeps (speed, display mode, redraw type) put in place; the colour
// letters stay the player's own, as they change only what is drawn.
void takeRecordedSettings(Settings& settings, const Settings& recorded);

}  // namespace tarn
