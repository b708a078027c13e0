// What a cell's text-mode colours become on a terminal, for each colour depth it may have.
#pragma once

#include <cstdint>

namespace tarn {

// How many colours the terminal can show, best first.
enum class ColourDepth {
  Direct,   // any RGB colour: the text-mode palette exactly
  Cube256,  // the standard 256-colour table: its nearest entries, the user's palette untouched
  Sixteen,  // the ANSI colours 0..15
  Eight,    // the ANSI colours 0..7, bold for the bright foregrounds
  Mono,     // no colour: bold for the bright foregrounds
};

ColourDepth colourDepthFor(int colours, int pairs);

// What one cell's colours become on the terminal.
struct CellStyle {
  int pair = 0;        // the curses colour pair
  int foreground = 0;  // terminal colour numbers (0xRRGGBB for Direct)
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// Foreground 0..31 (16..31 blink), background 0..15 of which the low three bits show.
CellStyle cellStyle(int foreground, int background, ColourDepth depth);
// Colour pairs the styles of a depth use, 0..pairsUsed-1.
int pairsUsed(ColourDepth depth);

// The text-mode colour numbers are not ANSI's: there 1 is blue and 4 red, 3 cyan and 6 brown.
int ansiColour(int textColour);
// The entry 16..255 of the standard 256-colour table closest to the colour.
int nearestCubeColour(uint32_t rgb);

}  // namespace tarn
