// What page characters become on the terminal: glyphs, never control codes.
#include <gtest/gtest.h>

#include "frontends/terminal/terminal_glyphs.h"
#include "screen/cp437.h"

namespace tarn {
namespace {

bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

TEST(TerminalGlyph, NoCodeReachesTheTerminalAsAControlCharacter) {
  for (bool unicode : {true, false}) {
    for (int code = 0; code < 256; ++code) {
      const TerminalGlyph glyph = terminalGlyph(static_cast<uint8_t>(code), unicode);
      EXPECT_FALSE(isControl(glyph.character))
          << "code " << code << (unicode ? " in Unicode" : " in ASCII");
      if (!unicode) {
        EXPECT_LT(glyph.character, 0x7F) << "code " << code;
      }
    }
  }
}

TEST(TerminalGlyph, UnicodeShowsTheCodePageGlyphs) {
  for (auto [code, glyph] : {std::pair{1, U'\u263A'},
                             {13, U'\u266A'},
                             {27, U'\u2190'},
                             {127, U'\u2302'},
                             {179, U'\u2502'},
                             {178, U'\u2593'},
                             {0, U' '},
                             {255, U' '}}) {
    EXPECT_EQ(terminalGlyph(static_cast<uint8_t>(code), true), (TerminalGlyph{glyph, false}))
        << "code " << code;
  }
}

std::string asciiRow(std::initializer_list<int> codes) {
  std::string row;
  for (int code : codes) {
    row += static_cast<char>(terminalGlyph(static_cast<uint8_t>(code), false).character);
  }
  return row;
}

TEST(TerminalGlyph, AsciiDrawsTheFrameWithPlusMinusAndBar) {
  EXPECT_EQ(asciiRow({218, 196, 196, 194, 191}), "+--++");
  EXPECT_EQ(asciiRow({179, 186, 205, 197}), "||=+");
  EXPECT_EQ(asciiRow({'H', 'i', 130, 1, 2, 24, 25, 26, 27}), "Hie@@^v><");
}

// Every code's stand-in without Unicode, sixteen codes a row; the full block (219) is the one
// drawn in reverse video.
TEST(TerminalGlyph, AsciiHasAStandInForEveryCode) {
  const std::string_view rows[16] = {
      " @@****.ooomfdd*",  // 0..15: faces, suits, the bullet and circles, the sexes, notes, sun
      "><|!PS_|^v><L-^v",  // 16..31: pointers, arrows, pilcrow, section
      " !\"#$%&'()*+,-./", "0123456789:;<=>?", "@ABCDEFGHIJKLMNO",
      "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno", "pqrstuvwxyz{|}~^",  // 127: the house
      "CueaaaaceeeiiiAA",                                           // 128..143: accented letters
      "EaAooouuyOUcLYPf",  // 144..159: letters, currencies, the florin
      "aiounNao?--%%!<>",  // 160..175: letters, ordinals, the inverted marks, fractions, quotes
      ":%#|++++++|+++++",  // 176..191: shades, then single and double box pieces
      "++++-++++++++=++",  // 192..207
      "+++++++++++ _[]~",  // 208..223: the full block (219) is the reverse blank, half blocks
      "aBGpSsutFOWd8fen",  // 224..239: Greek letters, infinity
      "=+><()/~o..vn2# ",  // 240..255: maths signs, degree, dots, root, square, no-break blank
  };
  for (int code = 0; code < 256; ++code) {
    const TerminalGlyph expected{static_cast<char32_t>(rows[code / 16][code % 16]), code == 219};
    EXPECT_EQ(terminalGlyph(static_cast<uint8_t>(code), false), expected) << "code " << code;
  }
}

// Many fonts draw U+2588 short of the line's height, which stripes panels and walls.
TEST(TerminalGlyph, AFullBlockIsABlankInReverseVideoWithOrWithoutUnicode) {
  EXPECT_EQ(terminalGlyph(219, false), (TerminalGlyph{U' ', true}));
  EXPECT_EQ(terminalGlyph(219, true), (TerminalGlyph{U' ', true}));
  for (int code = 0; code < 256; ++code) {
    EXPECT_NE(terminalGlyph(static_cast<uint8_t>(code), true).character, U'\u2588') << code;
  }
}

TEST(Cp437, TypedCharactersFindTheirCodesAboveTheControlRange) {
  for (int code = 128; code < 255; ++code) {
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code);
  }
  EXPECT_EQ(unicodeToCp437(U'\u263A'), -1);
  EXPECT_EQ(unicodeToCp437(U'A'), -1);
}

}  // namespace
}  // namespace tarn
