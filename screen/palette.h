// The sixteen colours of a text-mode video adapter's default palette, as 0xRRGGBB. Every front
// end shows these; the terminal's can only approach them.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

constexpr std::array<uint32_t, 16> textModePalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Only the low four bits of a colour count.
constexpr uint32_t textModeRgb(int textColour) {
  return textModePalette[textColour & 15];
}

}  // namespace tarn
