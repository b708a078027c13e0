// The glyphs of the two text modes, 256 each in code-page-437 order, from the console fonts of
// Debian's console-data package: 8 x 16 for 400 scan lines, 8 x 14 for 350.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarn {

constexpr int glyphWidth = 8;
constexpr int tallestGlyph = 16;

struct GlyphSet {
  int height = 0;
  // Row by row, the leftmost pixel in bit 7.
  std::array<std::array<uint8_t, tallestGlyph>, 256> rows{};
};

struct TextFonts {
  GlyphSet sixteen;   // 400 scan lines
  GlyphSet fourteen;  // 350 scan lines
  const GlyphSet& forScanLines(int lines) const { return lines == 350 ? fourteen : sixteen; }
};

// The folder the build was configured with (TARNWICK_FONT_DIR in CMake), by default console-data's.
std::string builtInFontFolder();

// Where the fonts are looked for: the environment's TARNWICK_FONT_DIR, or the built-in folder.
std::string fontFolder();

// Both sets from the folder, or nullopt with a message that names the file and the package.
std::optional<TextFonts> loadTextFonts(const std::string& folder, std::string& error);

}  // namespace tarn
