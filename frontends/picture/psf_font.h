// Console fonts in the PSF form of the Linux console (version 1 or 2, gzip-compressed or not),
// as Debian's console-data package ships them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn {

struct PsfFont {
  int width = 0;
  int height = 0;
  int glyphCount = 0;
  int bytesPerRow = 0;
  std::vector<uint8_t> bitmaps;  // glyph by glyph, row by row, the leftmost pixel in bit 7
  // Which glyph shows a character, by code point, where the font has a Unicode table.
  std::vector<std::pair<char32_t, int>> unicode;

  bool hasUnicodeTable() const { return !unicode.empty(); }
  // The glyph of a character, or -1 when the table has none for it.
  int glyphFor(char32_t codePoint) const;
  // One row of a glyph of at most 8 columns.
  uint8_t row(int glyph, int y) const { return bitmaps[(glyph * height + y) * bytesPerRow]; }
};

// The font in the bytes, or nullopt with the reason in `error`.
std::optional<PsfFont> parsePsf(std::string_view bytes, std::string& error);
// Reads the file, decompressing it when it is gzip data.
std::optional<PsfFont> readPsfFile(const std::string& path, std::string& error);

}  // namespace tarn
