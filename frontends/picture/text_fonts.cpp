#include "text_fonts.h"

#include <cstdlib>
#include <span>

#include "psf_font.h"
#include "screen/cp437.h"

namespace tarn {

namespace {

// How a set is put together: a font in code-page-437 order, or with a Unicode table that says
// which glyph shows which character; then single codes taken from another font by its table.
struct Patch {
  const char* file;
  std::span<const uint8_t> codes;
};
struct SetRecipe {
  const char* file;
  int height;
  std::span<const Patch> patches;
};

// The 8 x 14 set of code page 865 differs from 437 in three places: 155 (ø for ¢), 157 (Ø for
// ¥, the torch) and 175 (¤ for »). The ISO 8859-1 set of the same design has all three.
constexpr uint8_t codesOf865[] = {155, 157, 175};
constexpr Patch fourteenPatches[] = {{"iso01.f14.psf.gz", codesOf865}};
constexpr SetRecipe sixteenRecipe{"default8x16.psf.gz", 16, {}};
constexpr SetRecipe fourteenRecipe{"cp865-8x14.psf.gz", 14, fourteenPatches};

std::string problem(const std::string& path, const std::string& what) {
  return "the font " + path + " " + what +
         "; it comes with the console-data package (apt-get install console-data), or set "
         "TARNWICK_FONT_DIR to a folder that holds it";
}

std::optional<PsfFont> readFont(const std::string& path, int height, std::string& error) {
  std::string why;
  std::optional<PsfFont> font = readPsfFile(path, why);
  if (!font) {
    error = problem(path, "cannot be used: " + why);
  } else if (font->width != glyphWidth || font->height != height || font->glyphCount < 256) {
    error = problem(path, "is not a font of 256 glyphs of 8 x " + std::to_string(height));
    font.reset();
  }
  return font;
}

void copyGlyph(const PsfFont& font, int glyph, uint8_t code, GlyphSet& set) {
  for (int y = 0; y < set.height; ++y) set.rows[code][y] = font.row(glyph, y);
}

// A font with a table shows each code's character; without one, it is in code-page-437 order.
void copyInOrder(const PsfFont& font, GlyphSet& set) {
  for (int code = 0; code < 256; ++code) {
    const int byTable = font.glyphFor(cp437ToUnicode(static_cast<uint8_t>(code)));
    copyGlyph(font, byTable >= 0 ? byTable : code, static_cast<uint8_t>(code), set);
  }
}

bool applyPatch(const std::string& folder, const Patch& patch, GlyphSet& set, std::string& error) {
  const std::string path = folder + "/" + patch.file;
  const std::optional<PsfFont> font = readFont(path, set.height, error);
  if (!font) return false;
  for (uint8_t code : patch.codes) {
    const int glyph = font->glyphFor(cp437ToUnicode(code));
    if (glyph < 0) {
      error = problem(path, "has no glyph for code " + std::to_string(code));
      return false;
    }
    copyGlyph(*font, glyph, code, set);
  }
  return true;
}

std::optional<GlyphSet> loadSet(const std::string& folder, const SetRecipe& recipe,
                                std::string& error) {
  const std::optional<PsfFont> font = readFont(folder + "/" + recipe.file, recipe.height, error);
  if (!font) return std::nullopt;
  GlyphSet set;
  set.height = recipe.height;
  copyInOrder(*font, set);
  for (const Patch& patch : recipe.patches) {
    if (!applyPatch(folder, patch, set, error)) return std::nullopt;
  }
  return set;
}

}  // namespace

std::string builtInFontFolder() {
  return TARNWICK_FONT_FOLDER;
}

std::string fontFolder() {
  const char* chosen = std::getenv("TARNWICK_FONT_DIR");
  return chosen != nullptr && *chosen != '\0' ? chosen : builtInFontFolder();
}

std::optional<TextFonts> loadTextFonts(const std::string& folder, std::string& error) {
  std::optional<GlyphSet> sixteen = loadSet(folder, sixteenRecipe, error);
  if (!sixteen) return std::nullopt;
  std::optional<GlyphSet> fourteen = loadSet(folder, fourteenRecipe, error);
  if (!fourteen) return std::nullopt;
  return TextFonts{*sixteen, *fourteen};
}

}  // namespace tarn
