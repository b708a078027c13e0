// The glyph sets of the two text modes, from the console fonts of console-data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frontends/picture/psf_font.h"
#include "frontends/picture/text_fonts.h"
#include "screen/cp437.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"

namespace tarn {
namespace {

// The folder set at build time, not fontFolder(), so TARNWICK_FONT_DIR in the environment does not
// change which fonts these tests compare with.
const std::string packageFolder = builtInFontFolder();

// Reads one font on its own, without loadTextFonts, so that the loaded sets are compared with the
// source files. The exception names the file, as several are read.
PsfFont packageFont(const std::string& name) {
  std::string error;
  std::optional<PsfFont> font = readPsfFile(packageFolder + "/" + name, error);
  if (!font) throw std::runtime_error(name + ": " + error);
  return *font;
}

TextFonts packageFonts() {
  std::string error;
  std::optional<TextFonts> fonts = loadTextFonts(packageFolder, error);
  if (!fonts) throw std::runtime_error(error);
  return *fonts;
}

// The code picks the glyph in the set and the glyph number picks it in the font; the two differ
// when the font has an order of its own. The set's height decides how many rows are read, so the
// font must have at least as many.
bool sameGlyph(const GlyphSet& set, int code, const PsfFont& font, int glyph) {
  for (int y = 0; y < set.height; ++y) {
    if (set.rows[code][y] != font.row(glyph, y)) return false;
  }
  return true;
}

TEST(TextFonts, EveryCodeAt400LinesShowsItsCodePage437Glyph) {
  const TextFonts fonts = packageFonts();
  const PsfFont font = packageFont("default8x16.psf.gz");
  ASSERT_TRUE(font.hasUnicodeTable());
  EXPECT_EQ(fonts.sixteen.height, 16);
  for (int code = 0; code < 256; ++code) {
    const char32_t character = cp437ToUnicode(static_cast<uint8_t>(code));
    const int glyph = font.glyphFor(character);
    // glyphFor gives -1 for a character the font lacks, so the test has to stop here before that
    // number is used to read rows.
    ASSERT_GE(glyph, 0) << "code " << code;
    EXPECT_TRUE(sameGlyph(fonts.sixteen, code, font, glyph)) << "code " << code;
  }
}

// The 8 x 14 set has no table; the ISO 8859-1 font of the same design has one, and covers the
// three codes where code page 865 is not 437.
TEST(TextFonts, EveryCodeAt350LinesShowsItsCodePage437Glyph) {
  const TextFonts fonts = packageFonts();
  const PsfFont byTable = packageFont("iso01.f14.psf.gz");
  const PsfFont inOrder = packageFont("cp865-8x14.psf.gz");
  EXPECT_EQ(fonts.fourteen.height, 14);
  int checkedByTable = 0;
  for (int code = 0; code < 256; ++code) {
    const int glyph = byTable.glyphFor(cp437ToUnicode(static_cast<uint8_t>(code)));
    // Where the font with a table has the character, its glyph is the one expected. Otherwise the
    // glyph is expected at the code's own position in the font without a table.
    if (glyph >= 0) {
      EXPECT_TRUE(sameGlyph(fonts.fourteen, code, byTable, glyph)) << "code " << code;
      ++checkedByTable;
    } else {
      EXPECT_TRUE(sameGlyph(fonts.fourteen, code, inOrder, code)) << "code " << code;
    }
  }
  // Keeps the table's branch from being skipped unnoticed: if the lookups failed, the loop would
  // compare with the other font alone.
  EXPECT_GT(checkedByTable, 150);
  // In code page 437 these are the cent sign, the yen sign and the closing guillemet. They must
  // differ from the glyphs at the same positions in the 865 font, or the replacement did not take
  // place.
  for (int code : {155, 157, 175}) {
    EXPECT_FALSE(sameGlyph(fonts.fourteen, code, inOrder, code)) << "code " << code;
  }
}

TEST(TextFonts, TheFontFolderIsTheVariablesOrTheBuildsOwn) {
  EXPECT_EQ(builtInFontFolder(), TARNWICK_CONFIGURED_FONT_DIR);
  unsetenv("TARNWICK_FONT_DIR");
  EXPECT_EQ(fontFolder(), packageFolder);
  setenv("TARNWICK_FONT_DIR", "/somewhere/else", 1);
  EXPECT_EQ(fontFolder(), "/somewhere/else");
  // A variable that is set but empty counts as not set.
  setenv("TARNWICK_FONT_DIR", "", 1);
  EXPECT_EQ(fontFolder(), packageFolder);
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that run after this one.
  unsetenv("TARNWICK_FONT_DIR");
}

// A folder with the three fonts the sets are made of, one of them replaced.
class FontFolder : public ::testing::Test {
 protected:
  // Each test gets copies in a temporary folder of its own, so it can spoil a font without
  // touching the installed ones.
  FontFolder() {
    for (const char* name : {"default8x16.psf.gz", "cp865-8x14.psf.gz", "iso01.f14.psf.gz"}) {
      std::filesystem::copy_file(packageFolder + "/" + name, folder.file(name));
    }
  }
  // Expects the load to fail and hands back the message for the caller to examine.
  std::string loadError() {
    std::string error;
    EXPECT_FALSE(loadTextFonts(folder.path().string(), error));
    return error;
  }
  test::TempDir folder;
};

TEST_F(FontFolder, HoldingTheFontsIsEnough) {
  std::string error;
  EXPECT_TRUE(loadTextFonts(folder.path().string(), error)) << error;
}

TEST_F(FontFolder, AMissingOrBrokenFontIsNamedWithThePackage) {
  const struct {
    const char* file;
    std::string content;  // empty: the file is removed
    std::string reason;
  } cases[] = {
      {"default8x16.psf.gz", "", "cannot be used: it cannot be read"},
      {"cp865-8x14.psf.gz", "not a font", "cannot be used: it is not a PSF font"},
      {"iso01.f14.psf.gz", "\x1f\x8b\x08 broken", "cannot be used: its gzip data is broken"},
      {"cp865-8x14.psf.gz", test::readFile(packageFolder + "/default8x16.psf.gz"),
       "is not a font of 256 glyphs of 8 x 14"},
  };
  // One folder serves all cases, so each puts the original font back before the next; otherwise a
  // later message could name the wrong file. The last case is a sound font of the wrong height, 16
  // rows where 14 are needed, which is refused after it has been read.
  for (const auto& c : cases) {
    const std::string path = folder.file(c.file);
    const std::string original = test::readFile(path);
    if (c.content.empty()) {
      std::filesystem::remove(path);
    } else {
      test::writeFile(path, c.content);
    }
    const std::string error = loadError();
    EXPECT_NE(error.find("the font " + path + " " + c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("console-data"), std::string::npos) << error;
    EXPECT_NE(error.find("TARNWICK_FONT_DIR"), std::string::npos) << error;
    test::writeFile(path, original);
  }
}

// A font folder (TARNWICK_FONT_DIR) whose font is a FIFO, a device, a folder, a sparse file of
// 8 GB or a link loop: refused at once, named with its reason.
TEST_F(FontFolder, AFontThatIsNoRegularFileIsNamedWithItsReason) {
  for (test::HostileKind kind : test::hostileKinds) {
    SCOPED_TRACE(test::hostileName(kind));
    const std::string path = folder.file("default8x16.psf.gz");
    const std::string original = test::readFile(path);
    // The name has to be free before something else can be planted under it.
    std::filesystem::remove(path);
    test::plantHostile(kind, path);
    // The refusal texts lack a subject, so "it " goes in front; a file that is too large has a
    // wording of its own for fonts.
    const std::string reason = test::hostileRefusal(kind) == "is too large"
                                   ? "it is far too large for a console font"
                                   : "it " + test::hostileRefusal(kind);
    const std::string error = loadError();
    EXPECT_NE(error.find("the font " + path + " cannot be used: " + reason), std::string::npos)
        << error;
    // The planted thing goes first, because writing to its path would not restore a regular file:
    // opening a FIFO can wait for a reader, and a folder cannot be opened for writing.
    std::filesystem::remove(path);
    test::writeFile(path, original);
  }
}

}  // namespace
}  // namespace tarn
