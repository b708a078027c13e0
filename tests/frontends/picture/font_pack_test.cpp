// The glyphs as the browser's page loads them: the same glyphs the window draws.
#include "frontends/picture/font_pack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarn {
namespace {

// A load failure is thrown as an exception carrying the loader's own message, so the calling test
// fails with the reason and never reads an empty optional.
TextFonts packageFonts() {
  std::string error;
  std::optional<TextFonts> fonts = loadTextFonts(builtInFontFolder(), error);
  if (!fonts) throw std::runtime_error(error);
  return *fonts;
}

bool sameSet(const GlyphSet& a, const GlyphSet& b) {
  return a.height == b.height && a.rows == b.rows;
}

TEST(FontPack, UnpacksToTheGlyphsOfBothModes) {
  const TextFonts fonts = packageFonts();
  const std::optional<TextFonts> unpacked = unpackTextFonts(packTextFonts(fonts));
  ASSERT_TRUE(unpacked);
  EXPECT_TRUE(sameSet(unpacked->sixteen, fonts.sixteen));
  EXPECT_TRUE(sameSet(unpacked->fourteen, fonts.fourteen));
}

TEST(FontPack, RefusesAFileCutShortOrTooLong) {
  const std::string packed = packTextFonts(packageFonts());
  EXPECT_FALSE(unpackTextFonts(packed.substr(0, packed.size() - 1)));
  // A single surplus byte is enough for refusal, even a zero one, so the length has to match
  // exactly and not merely suffice.
  EXPECT_FALSE(unpackTextFonts(packed + '\0'));
  // Empty input comes back as no fonts, not as sets without rows.
  EXPECT_FALSE(unpackTextFonts(""));
}

}  // namespace
}  // namespace tarn
