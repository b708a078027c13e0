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
                             {219, U'\u2588'},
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

TEST(TerminalGlyph, AsciiShowsAFullBlockSolidInItsColour) {
  EXPECT_EQ(terminalGlyph(219, false), (TerminalGlyph{U' ', true}));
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
