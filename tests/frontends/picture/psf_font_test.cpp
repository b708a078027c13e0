// Reading console fonts: both PSF versions, with and without their Unicode tables, gzip or not,
// and files that are not fonts at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/picture/psf_font.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"

namespace tarn {
namespace {

using test::gzipped;

void appendLittleEndian(std::string& out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Glyph g has every row equal to g's low byte, so a glyph is known by its first row.
std::string glyphRows(int glyphs, int height) {
  std::string out;
  for (int g = 0; g < glyphs; ++g) out.append(static_cast<size_t>(height), static_cast<char>(g));
  return out;
}

// Version 1 with 256 glyphs and a table: glyph 1 is the face, glyph 65 both "A" and Greek Alpha,
// and glyph 66 has a combining sequence after its code point.
std::string psf1Font(int height, bool table) {
  std::string out{'\x36', '\x04', static_cast<char>(table ? 0x02 : 0x00),
                  static_cast<char>(height)};
  out += glyphRows(256, height);
  if (!table) return out;
  for (int g = 0; g < 256; ++g) {
    if (g == 1) appendLittleEndian(out, 0x263A, 2);
    if (g == 65) {
      appendLittleEndian(out, 'A', 2);
      appendLittleEndian(out, 0x0391, 2);
    }
    if (g == 66) {
      appendLittleEndian(out, 'B', 2);
      appendLittleEndian(out, 0xFFFE, 2);
      appendLittleEndian(out, 'C', 2);
      appendLittleEndian(out, 0x0301, 2);
    }
    appendLittleEndian(out, 0xFFFF, 2);
  }
  return out;
}

std::string psf2Header(uint32_t glyphs, uint32_t height, uint32_t width, uint32_t glyphSize,
                       bool table) {
  std::string out{'\x72', '\xB5', '\x4A', '\x86'};
  for (uint32_t value : {0u, 32u, table ? 1u : 0u, glyphs, glyphSize, height, width}) {
    appendLittleEndian(out, value, 4);
  }
  return out;
}

// Version 2 with a UTF-8 table: glyph 2 is the black face and the club suit.
std::string psf2Font(int height) {
  std::string out = psf2Header(256, height, 8, height, true) + glyphRows(256, height);
  for (int g = 0; g < 256; ++g) {
    if (g == 2) out += "\u263B\u2663";
    out += '\xFF';
  }
  return out;
}

std::optional<PsfFont> fromFile(const test::TempDir& dir, const std::string& bytes,
                                std::string& error) {
  const std::string path = dir.file("font.psf");
  test::writeFile(path, bytes);
  return readPsfFile(path, error);
}

TEST(PsfFont, VersionOneGivesItsGlyphsAndItsTable) {
  std::string error;
  const auto font = parsePsf(psf1Font(14, true), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 14);
  EXPECT_EQ(font->glyphCount, 256);
  EXPECT_EQ(font->row(200, 13), 200);
  EXPECT_EQ(font->glyphFor(U'\u263A'), 1);
  EXPECT_EQ(font->glyphFor(U'A'), 65);
  EXPECT_EQ(font->glyphFor(U'\u0391'), 65);
  EXPECT_EQ(font->glyphFor(U'B'), 66);
  // Characters that only appear in a combining sequence are not the glyph's own.
  EXPECT_EQ(font->glyphFor(U'C'), -1);
  EXPECT_EQ(font->glyphFor(U'Z'), -1);
}

TEST(PsfFont, VersionOneWithoutATableHasNone) {
  std::string error;
  const auto font = parsePsf(psf1Font(16, false), error);
  ASSERT_TRUE(font) << error;
  EXPECT_FALSE(font->hasUnicodeTable());
  EXPECT_EQ(font->row(65, 0), 65);
}

TEST(PsfFont, VersionTwoGivesItsGlyphsAndItsTable) {
  std::string error;
  const auto font = parsePsf(psf2Font(16), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->height, 16);
  EXPECT_EQ(font->row(255, 15), 255);
  EXPECT_EQ(font->glyphFor(U'\u263B'), 2);
  EXPECT_EQ(font->glyphFor(U'\u2663'), 2);
}

TEST(PsfFont, AGzipFileReadsAsThePlainOne) {
  test::TempDir dir;
  for (const std::string& font : {psf1Font(14, true), psf2Font(16)}) {
    std::string plainError, packedError;
    const auto plain = fromFile(dir, font, plainError);
    const auto packed = fromFile(dir, gzipped(font), packedError);
    ASSERT_TRUE(plain) << plainError;
    ASSERT_TRUE(packed) << packedError;
    EXPECT_EQ(packed->bitmaps, plain->bitmaps);
    EXPECT_EQ(packed->unicode, plain->unicode);
  }
}

TEST(PsfFont, WhatIsNoFontIsRefusedWithAReason) {
  const std::string font = psf2Font(16);
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"", "it is not a PSF font"},
      {"Hello, world", "it is not a PSF font"},
      {psf1Font(14, false).substr(0, 3), "its header is cut short"},
      {psf1Font(14, false).substr(0, 1000), "its glyphs are cut short"},
      {std::string{'\x36', '\x04', '\x00', '\x00'}, "its glyphs have no rows"},
      {font.substr(0, 20), "its header is cut short"},
      {psf2Header(256, 16, 8, 15, false) + glyphRows(256, 16), "its header makes no sense"},
      {psf2Header(0, 16, 8, 16, false), "its header makes no sense"},
      {psf2Header(256, 16, 8, 16, false) + glyphRows(100, 16), "its glyphs are cut short"},
      {psf2Header(0xFFFFFFFF, 64, 64, 512, false), "its header makes no sense"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parsePsf(c.bytes, error)) << c.reason;
    EXPECT_EQ(error, c.reason);
  }
}

TEST(PsfFont, ATableCutShortKeepsWhatItHas) {
  std::string error;
  const std::string font = psf2Font(16);
  const auto cut = parsePsf(font.substr(0, font.size() - 250), error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->glyphFor(U'\u263B'), 2);
  const std::string broken = psf2Header(256, 16, 8, 16, true) + glyphRows(256, 16) + "\xC3\xFF\xE2";
  EXPECT_TRUE(parsePsf(broken, error));
}

TEST(PsfFont, BrokenOrEndlessGzipDataIsRefused) {
  test::TempDir dir;
  std::string error;
  std::string cut = gzipped(psf2Font(16));
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(fromFile(dir, cut, error));
  EXPECT_EQ(error, "its gzip data is broken");
  // A few kilobytes that would unpack to 8 MB, twice what any font file is allowed.
  EXPECT_FALSE(fromFile(dir, gzipped(std::string(8 << 20, '\0')), error));
  EXPECT_EQ(error, "its gzip data is broken");
  EXPECT_FALSE(readPsfFile(dir.file("missing.psf.gz"), error));
  EXPECT_EQ(error, "it cannot be read");
}

// A font of 4 KB whose Unicode table, repeated "A" for glyph 0, unpacks to 4 MB: refused once
// the unpacked data passes what any console font can be, long before the table is read.
TEST(PsfFont, ASmallFileWhoseTableUnpacksToMegabytesIsRefused) {
  test::TempDir dir;
  std::string font = psf2Header(256, 16, 8, 16, true) + glyphRows(256, 16);
  font.append(size_t{4} << 20, 'A');
  const std::string packed = gzipped(font);
  ASSERT_LT(packed.size(), 8u << 10);
  std::string error;
  EXPECT_FALSE(fromFile(dir, packed, error));
  EXPECT_EQ(error, "its gzip data is broken");
}

TEST(PsfFont, WhatIsNoRegularFileIsRefusedWithItsReason) {
  for (test::HostileKind kind : test::hostileKinds) {
    SCOPED_TRACE(test::hostileName(kind));
    test::TempDir dir;
    const std::string path = dir.file("default8x16.psf.gz");
    test::plantHostile(kind, path);
    std::string error;
    EXPECT_FALSE(readPsfFile(path, error));
    const std::string reason = test::hostileRefusal(kind);
    EXPECT_EQ(error,
              reason == "is too large" ? "it is far too large for a console font" : "it " + reason);
  }
}

}  // namespace
}  // namespace tarn
