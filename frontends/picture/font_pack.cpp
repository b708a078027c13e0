/*
 * Flattens the two glyph sets into a string of bytes and back, with no header or checksum, so that
 * the length is the one thing unpacking can check.
 */
#include "font_pack.h"

namespace tarn {

namespace {

constexpr int sixteenRows = 16;
constexpr int fourteenRows = 14;
// 256 * (16 + 14) = 7680 bytes.
constexpr size_t packedSize = 256 * (sixteenRows + fourteenRows);

void packSet(const GlyphSet& set, int height, std::string& out) {
  // A glyph's array holds 16 rows whatever the set; the 14-row set leaves out the last two.
  for (const auto& glyph : set.rows) out.append(glyph.begin(), glyph.begin() + height);
}

GlyphSet unpackSet(std::string_view bytes, int height) {
  GlyphSet set;
  set.height = height;
  for (size_t code = 0; code < 256; ++code) {
    for (int y = 0; y < height; ++y) {
      set.rows[code][y] = static_cast<uint8_t>(bytes[code * height + y]);
    }
  }
  return set;
}

}  // namespace

std::string packTextFonts(const TextFonts& fonts) {
  std::string out;
  out.reserve(packedSize);
  packSet(fonts.sixteen, sixteenRows, out);
  packSet(fonts.fourteen, fourteenRows, out);
  return out;
}

std::optional<TextFonts> unpackTextFonts(std::string_view bytes) {
  if (bytes.size() != packedSize) return std::nullopt;
  // The second set starts at byte 256 * 16 = 4096.
  return TextFonts{unpackSet(bytes, sixteenRows),
                   unpackSet(bytes.substr(256 * sixteenRows), fourteenRows)};
}

}  // namespace tarn
