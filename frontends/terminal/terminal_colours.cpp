#include "terminal_colours.h"

#include <array>

#include "screen/palette.h"

namespace tarn {

namespace {

// Text colours have blue in bit 0 and red in bit 2, ANSI the reverse: 1 becomes 4, 3 becomes 6.
constexpr std::array<int, 8> ansiOfTextColour{0, 4, 2, 6, 1, 5, 3, 7};

// Pair 0 is curses' default pair; the other depths leave it alone and number theirs from 1.
int pairOf(int foreground, int background) {
  return 1 + foreground + 16 * background;
}

constexpr uint32_t cubeEntry(int index) {
  constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const uint32_t grey = 8 + 10 * (index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  const int i = index - 16;
  return static_cast<uint32_t>(levels[i / 36] << 16 | levels[i / 6 % 6] << 8 | levels[i % 6]);
}

constexpr long distance(uint32_t a, uint32_t b) {
  long sum = 0;
  for (int shift : {16, 8, 0}) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

constexpr int nearestEntry(uint32_t rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    if (distance(cubeEntry(index), rgb) < distance(cubeEntry(best), rgb)) best = index;
  }
  return best;
}

// Worked out when the program is built: at start-up it took a fifth of the time to the first frame.
constexpr std::array<int, 16> nearestOfTextColour = [] {
  std::array<int, 16> nearest{};
  for (int colour = 0; colour < 16; ++colour) nearest[colour] = nearestEntry(textModeRgb(colour));
  return nearest;
}();

}  // namespace

ColourDepth colourDepthFor(int colours, int pairs) {
  const int wanted = pairsUsed(ColourDepth::Sixteen);
  if (colours >= 0x1000000 && pairs >= wanted) return ColourDepth::Direct;
  if (colours >= 256 && pairs >= wanted) return ColourDepth::Cube256;
  if (colours >= 16 && pairs >= wanted) return ColourDepth::Sixteen;
  if (colours >= 8 && pairs >= pairsUsed(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::Mono;
}

int pairsUsed(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Eight:
      return 64;
    case ColourDepth::Mono:
      return 0;
    default:
      // The highest pair is 1 + 15 + 16 * 7 = 128; with pair 0 that makes 129.
      return pairOf(15, 7) + 1;
  }
}

int ansiColour(int textColour) {
  const int colour = textColour & 15;
  return ansiOfTextColour[colour & 7] + (colour & 8);
}

int nearestCubeColour(uint32_t rgb) {
  return nearestEntry(rgb);
}

CellStyle cellStyle(int foreground, int background, ColourDepth depth) {
  const int text = foreground & 15;
  const int back = background & 7;
  const bool blink = (foreground & 16) != 0;
  switch (depth) {
    case ColourDepth::Direct:
      return {pairOf(text, back), static_cast<int>(textModeRgb(text)),
              static_cast<int>(textModeRgb(back)), false, blink};
    case ColourDepth::Cube256:
      return {pairOf(text, back), nearestOfTextColour[text], nearestOfTextColour[back], false,
              blink};
    case ColourDepth::Sixteen:
      return {pairOf(text, back), ansiColour(text), ansiColour(back), false, blink};
    case ColourDepth::Eight: {
      const int fg = ansiColour(text) & 7;
      const int bg = ansiColour(back);
      // A bright colour on its own dark hue shows only where bold brightens, which many
      // terminals no longer do: there it is drawn in white (black on white) instead.
      if (text >= 8 && fg == bg) {
        const int readable = bg == 7 ? 0 : 7;
        return {readable + 8 * bg, readable, bg, false, blink};
      }
      return {fg + 8 * bg, fg, bg, text >= 8, blink};
    }
    case ColourDepth::Mono:
      break;
  }
  return {0, 7, 0, text >= 8, blink};
}

}  // namespace tarn
