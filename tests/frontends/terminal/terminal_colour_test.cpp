// How text-mode colours reach terminals of each colour depth.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>

#include "frontends/terminal/terminal_colours.h"
#include "screen/palette.h"

namespace tarn {

void PrintTo(const CellStyle& s, std::ostream* out) {
  *out << "{pair " << s.pair << ", " << s.foreground << " on " << s.background
       << (s.bold ? ", bold" : "") << (s.blink ? ", blink" : "") << "}";
}

namespace {

struct StyleCase {
  int foreground, background;
  ColourDepth depth;
  CellStyle expected;
};

void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << "colour " << c.foreground << " on " << c.background << " at depth "
       << static_cast<int>(c.depth);
}

class CellStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(CellStyleTest, MapsTextModeColoursToTheTerminal) {
  const StyleCase& c = GetParam();
  EXPECT_EQ(cellStyle(c.foreground, c.background, c.depth), c.expected);
}

// {pair, terminal foreground, terminal background, bold, blink}
INSTANTIATE_TEST_SUITE_P(
    Table, CellStyleTest,
    testing::Values(
        // The frame, white on blue: never white on red.
        StyleCase{15, 1, ColourDepth::Sixteen, {32, 15, 4, false, false}},
        StyleCase{15, 1, ColourDepth::Eight, {39, 7, 4, true, false}},
        StyleCase{15, 1, ColourDepth::Cube256, {32, 231, 19, false, false}},
        StyleCase{15, 1, ColourDepth::Direct, {32, 0xFFFFFF, 0x0000AA, false, false}},
        // Red and blue, cyan and brown trade places; the rest keep their numbers.
        StyleCase{4, 0, ColourDepth::Sixteen, {5, 1, 0, false, false}},
        StyleCase{3, 0, ColourDepth::Sixteen, {4, 6, 0, false, false}},
        StyleCase{6, 0, ColourDepth::Sixteen, {7, 3, 0, false, false}},
        StyleCase{2, 0, ColourDepth::Sixteen, {3, 2, 0, false, false}},
        StyleCase{12, 0, ColourDepth::Sixteen, {13, 9, 0, false, false}},
        StyleCase{14, 1, ColourDepth::Sixteen, {31, 11, 4, false, false}},
        // Eight colours: bright foregrounds in bold.
        StyleCase{14, 1, ColourDepth::Eight, {35, 3, 4, true, false}},
        StyleCase{1, 0, ColourDepth::Eight, {4, 4, 0, false, false}},
        // A bright colour on its own dark hue, which bold may not brighten: white, or black on
        // white, so that the glyph still shows.
        StyleCase{8, 0, ColourDepth::Eight, {7, 7, 0, false, false}},
        StyleCase{9, 1, ColourDepth::Eight, {39, 7, 4, false, false}},
        StyleCase{15, 7, ColourDepth::Eight, {56, 0, 7, false, false}},
        StyleCase{30, 6, ColourDepth::Eight, {31, 7, 3, false, true}},
        StyleCase{9, 0, ColourDepth::Eight, {4, 4, 0, true, false}},
        // 16..31 blink; only the low three bits of the background show.
        StyleCase{17, 0, ColourDepth::Sixteen, {2, 4, 0, false, true}},
        StyleCase{31, 12, ColourDepth::Eight, {15, 7, 1, true, true}},
        StyleCase{7, 9, ColourDepth::Sixteen, {24, 7, 4, false, false}},
        // The 256-colour table's nearest entries: brown, both greys, light blue.
        StyleCase{6, 0, ColourDepth::Cube256, {7, 130, 16, false, false}},
        StyleCase{8, 7, ColourDepth::Cube256, {121, 240, 248, false, false}},
        StyleCase{9, 0, ColourDepth::Cube256, {10, 63, 16, false, false}},
        StyleCase{6, 4, ColourDepth::Direct, {71, 0xAA5500, 0xAA0000, false, false}},
        // No colours at all: brightness is all that is left.
        StyleCase{15, 1, ColourDepth::Mono, {0, 7, 0, true, false}},
        StyleCase{17, 0, ColourDepth::Mono, {0, 7, 0, false, true}}));

// Colour pairs are set up once: a pair must stand for one pair of colours only.
TEST(CellStyle, EachPairHasOneMeaningWithinTheTerminalsPairs) {
  for (ColourDepth depth :
       {ColourDepth::Direct, ColourDepth::Cube256, ColourDepth::Sixteen, ColourDepth::Eight}) {
    std::map<int, std::pair<int, int>> colours;
    for (int foreground = 0; foreground < 32; ++foreground) {
      for (int background = 0; background < 16; ++background) {
        const CellStyle style = cellStyle(foreground, background, depth);
        ASSERT_GE(style.pair, 0);
        ASSERT_LT(style.pair, pairsUsed(depth));
        const auto [at, fresh] =
            colours.try_emplace(style.pair, style.foreground, style.background);
        EXPECT_EQ(at->second, std::make_pair(style.foreground, style.background))
            << "pair " << style.pair << " at depth " << static_cast<int>(depth);
      }
    }
  }
}

// Where the text mode shows a glyph apart from its background, every depth with colours does.
TEST(CellStyle, AGlyphThatShowsInTextModeShowsOnTheTerminal) {
  for (ColourDepth depth :
       {ColourDepth::Direct, ColourDepth::Cube256, ColourDepth::Sixteen, ColourDepth::Eight}) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      for (int background = 0; background < 8; ++background) {
        if (foreground == background) continue;
        const CellStyle style = cellStyle(foreground, background, depth);
        EXPECT_NE(style.foreground & 0xFFFFFF, style.background & 0xFFFFFF)
            << foreground << " on " << background << " at depth " << static_cast<int>(depth);
      }
    }
  }
}

TEST(ColourDepth, FollowsTheTerminalsColoursAndPairs) {
  struct Case {
    int colours, pairs;
    ColourDepth expected;
  };
  for (const Case& c :
       {Case{0x1000000, 0x10000, ColourDepth::Direct}, Case{256, 0x10000, ColourDepth::Cube256},
        Case{88, 256, ColourDepth::Sixteen}, Case{16, 256, ColourDepth::Sixteen},
        Case{256, 64, ColourDepth::Eight}, Case{8, 64, ColourDepth::Eight},
        Case{8, 32, ColourDepth::Mono}, Case{0, 0, ColourDepth::Mono}}) {
    EXPECT_EQ(colourDepthFor(c.colours, c.pairs), c.expected)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

}  // namespace
}  // namespace tarn
