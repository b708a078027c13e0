// The text screen as pixels: glyphs in their cells, the palette, the ninth column, blinking, the
// cursor, both modes, and the picture's place in a window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/picture/raster.h"

namespace tarn {

void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << " x " << r.height << " at " << r.x << ", " << r.y;
}

namespace {

// Colours are 0xRRGGBB, the form in which the frame's pixels are compared.
constexpr uint32_t black = 0x000000, blue = 0x0000AA, red = 0xAA0000, yellow = 0xFFFF55;

// Glyphs easy to tell apart: "A" has its first and last column set on every row, "B" only its
// last column, the block all eight, and 196 (a horizontal line) its middle row.
GlyphSet testGlyphs(int height) {
  GlyphSet set;
  set.height = height;
  for (int y = 0; y < height; ++y) {
    // The top bit of a row is the leftmost column: 0x81 sets columns 0 and 7, and 0x01 sets column
    // 7 alone.
    set.rows['A'][y] = 0x81;
    // 191 and 224 lie just outside the range 192 to 223 whose ninth column repeats the eighth, and
    // 192 and 223 are its ends. All share one shape, so a difference in the ninth column can come
    // only from the code.
    for (int code : {int{'B'}, 191, 192, 223, 224}) set.rows[code][y] = 0x01;
    set.rows[219][y] = 0xFF;
  }
  // Row 8 of a 16-row glyph, row 7 of a 14-row one.
  set.rows[196][height / 2] = 0xFF;
  return set;
}

class RasterTest : public ::testing::Test {
 protected:
  // Rows and columns count from 1 here and in pixel(). A foreground of 16 or more marks a blinking
  // character, with the colour in the low four bits.
  void put(int row, int column, uint8_t character, int foreground, int background) {
    page[row][column] =
        ScreenCell{character, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)};
  }
  // Sets the mode that pixel() measures cells by, so a test must draw before it reads a pixel, and
  // pixel() then answers for the latest drawing only. The glyphs are made to the mode's cell
  // height, 16 rows at 400 lines and 14 at 350.
  void draw(int scanLines = 400, BlinkState blink = {}) {
    mode = textModeFor(scanLines);
    rasterizePage(page, testGlyphs(mode.cellHeight), mode, blink, frame);
  }
  // A pixel of a cell, counted from the cell's top-left corner.
  uint32_t pixel(int row, int column, int x, int y) const {
    // At 400 lines a cell is 9 x 16, so the corner of row 3, column 5 is at x 4 * 9 = 36, y 2 * 16
    // = 32.
    return frame.at((column - 1) * mode.cellWidth + x, (row - 1) * mode.cellHeight + y);
  }

  Page page{};
  TextMode mode;
  PixelFrame frame;
};

// The frame is 80 by 25 cells: 80 * 9 by 25 * 16 gives 720 x 400, and 80 * 8 by 25 * 14 gives 640
// x 350.
TEST_F(RasterTest, BothModesHaveTheirCellAndFrameSizes) {
  draw(400);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
  draw(350);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 350);
  EXPECT_EQ(mode, (TextMode{8, 14}));
}

TEST_F(RasterTest, AGlyphIsDrawnInItsCellInTheForegroundOverTheBackground) {
  put(3, 5, 'A', 14, 1);
  draw();
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(pixel(3, 5, 0, y), yellow);
    for (int x = 1; x < 7; ++x) EXPECT_EQ(pixel(3, 5, x, y), blue);
    EXPECT_EQ(pixel(3, 5, 7, y), yellow);
  }
  // The cells around keep the page's default, light grey on black: a blank shows black.
  EXPECT_EQ(pixel(3, 4, 8, 0), black);
  // With the cells to the left, above and below, this checks pixels that touch the drawn cell,
  // where a glyph or background spilling over its edge would show.
  EXPECT_EQ(pixel(3, 6, 0, 0), black);
  EXPECT_EQ(pixel(2, 5, 0, 15), black);
  EXPECT_EQ(pixel(4, 5, 0, 0), black);
}

TEST_F(RasterTest, EveryForegroundIsItsExactPaletteColour) {
  const uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // Code 219 fills its eight columns on every row, so whichever pixel is read there has the
  // foreground colour. Colour 0 goes in column 1, colour 15 in column 16.
  for (int colour = 0; colour < 16; ++colour) put(1, colour + 1, 219, colour, 0);
  draw();
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(pixel(1, colour + 1, 3, 5), palette[colour]) << "colour " << colour;
  }
}

TEST_F(RasterTest, OnlyTheLowThreeBitsOfTheBackgroundShow) {
  // 9 & 7 is 1, blue, and 12 & 7 is 4, red: the bright bit of a background is dropped. Blanks are
  // used so that no foreground pixel covers the result.
  put(1, 1, ' ', 15, 9);
  put(1, 2, ' ', 15, 12);
  draw();
  EXPECT_EQ(pixel(1, 1, 0, 0), blue);
  EXPECT_EQ(pixel(1, 2, 0, 0), red);
}

TEST_F(RasterTest, TheNinthColumnRepeatsTheEighthOnlyForTheLineCodes) {
  const struct {
    uint8_t code;
    bool repeated;
  } cases[] = {{'B', false}, {191, false}, {192, true}, {223, true}, {224, false}};
  for (int i = 0; i < 5; ++i) put(1, i + 1, cases[i].code, 15, 1);
  put(2, 1, 196, 15, 1);
  put(2, 2, 196, 15, 1);
  draw();
  // Column 7 is set in all five glyphs and proves that each was drawn; column 8 then shows either
  // that pixel again or the background.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pixel(1, i + 1, 7, 4), 0xFFFFFFu) << "code " << int(cases[i].code);
    EXPECT_EQ(pixel(1, i + 1, 8, 4), cases[i].repeated ? 0xFFFFFFu : blue)
        << "code " << int(cases[i].code);
  }
  // A horizontal line runs unbroken across two cells.
  for (int x = 0; x < 18; ++x) EXPECT_EQ(frame.at(x, 16 + 8), 0xFFFFFFu) << x;
  // The row just above the line has to stay background, so the line is one pixel high.
  EXPECT_EQ(frame.at(0, 16 + 7), blue);
}

TEST_F(RasterTest, At350LinesACellIsEightColumnsWithNoNinth) {
  put(1, 1, 192, 14, 1);
  put(1, 2, 'A', 14, 1);
  draw(350);
  // Row 13 is the last of a 14-row cell, and column 7 the last of its eight.
  EXPECT_EQ(pixel(1, 1, 7, 13), yellow);
  EXPECT_EQ(frame.at(8, 0), yellow);  // column 2 begins at x 8
  EXPECT_EQ(pixel(2, 1, 0, 0), black);
  EXPECT_EQ(frame.at(0, 14), black);  // row 2 begins at y 14
}

// Foreground 16 + 4 is a blinking red. In the hidden phase the cell shows its background where the
// glyph was, while the steady red "A" beside it stays in both phases.
TEST_F(RasterTest, BlinkingCharactersShowOnlyInTheShownPhase) {
  put(1, 1, 'A', 16 + 4, 1);
  put(1, 2, 'A', 4, 1);
  draw(400, BlinkState{true});
  EXPECT_EQ(pixel(1, 1, 0, 0), red);
  draw(400, BlinkState{false});
  EXPECT_EQ(pixel(1, 1, 0, 0), blue);
  EXPECT_EQ(pixel(1, 1, 7, 9), blue);
  EXPECT_EQ(pixel(1, 2, 0, 0), red);
}

// The cell is blue on blue, so a cursor drawn in the cell's own colours would be invisible. The
// yellow expected here comes from the 14 passed in the blink state, not from the page.
TEST_F(RasterTest, TheCursorIsAnUnderlineInTheColourOfTheTypedText) {
  // The panel's solid block, blue on blue, where the typed text goes.
  put(19, 20, 219, 1, 1);
  for (int scanLines : {400, 350}) {
    draw(scanLines, BlinkState{true, true, 19, 20, 14});
    const int h = mode.cellHeight;
    for (int y = 0; y < h; ++y) {
      // The underline is two rows high with one row left free below it: rows 13 and 14 of 16, or
      // rows 11 and 12 of 14. It spans the whole cell, the ninth column included.
      const bool line = y == h - 3 || y == h - 2;
      for (int x = 0; x < mode.cellWidth; ++x) {
        EXPECT_EQ(pixel(19, 20, x, y), line ? yellow : blue) << scanLines << ": " << x << ", " << y;
      }
    }
    // With the cursor's own flag off the block shows unbroken, though characters are still in
    // their shown phase.
    draw(scanLines, BlinkState{true, false, 19, 20, 14});
    EXPECT_EQ(pixel(19, 20, 0, h - 2), blue);
  }
}

// Times are in microseconds, and each phase includes its first moment but not its last. The next
// change is strictly later than the time asked about: at 250,000 it is 500,000, not 250,000 again,
// so a caller that sleeps until then does move on.
TEST(BlinkClock, PhasesLastAQuarterOfASecondEach) {
  EXPECT_TRUE(blinkShownAt(0));
  EXPECT_TRUE(blinkShownAt(249'999));
  EXPECT_FALSE(blinkShownAt(250'000));
  EXPECT_TRUE(blinkShownAt(500'000));
  EXPECT_EQ(nextBlinkChange(0), 250'000);
  EXPECT_EQ(nextBlinkChange(250'000), 500'000);
  EXPECT_EQ(nextBlinkChange(612'345), 750'000);
}

// The shorter fit decides the size, and fractions are cut off. A window of 720 x 400 allows a
// width of 400 * 4 / 3 = 533, and the 187 columns left over put the picture at x 93. A window
// without width gives an empty rectangle.
TEST(PictureRect, TheLargest4To3RectangleCentredInTheWindow) {
  const struct {
    int width, height;
    PixelRect rect;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}},           {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}},         {720, 400, {93, 0, 533, 400}},
      {641, 480, {0, 0, 640, 480}},           {0, 480, {}},
      {100000, 75000, {0, 0, 100000, 75000}},
  };
  for (const auto& c : cases) {
    const PixelRect rect = pictureRect(c.width, c.height);
    EXPECT_EQ(rect, c.rect) << c.width << " x " << c.height;
  }
}

// The picture's 533 columns do not divide evenly into 80 cells, so cells differ in width by a
// pixel. At x 99 the offset 6 gives 6 * 80 / 533 = 0, column 1; at x 100 the offset 7 gives 1,
// column 2. The right and bottom edges, x 626 and y 400, are already outside.
TEST(CellAtPoint, ThePictureIs80By25Cells) {
  const PixelRect place{93, 0, 533, 400};
  const struct {
    int x, y;
    bool inside;
    int row, column;
  } cases[] = {
      {93, 0, true, 1, 1},      {99, 15, true, 1, 1},     {100, 16, true, 2, 2},
      {625, 399, true, 25, 80}, {92, 10, false, 0, 0},    {626, 10, false, 0, 0},
      {300, 400, false, 0, 0},  {359, 200, true, 13, 40},
  };
  for (const auto& c : cases) {
    int row = 0, column = 0;
    EXPECT_EQ(cellAtPoint(place, c.x, c.y, row, column), c.inside) << c.x << ", " << c.y;
    if (c.inside) {
      EXPECT_EQ(std::pair(row, column), std::pair(c.row, c.column)) << c.x << ", " << c.y;
    }
  }
  int row = 0, column = 0;
  // An empty rectangle holds no point, not even the one at its own corner.
  EXPECT_FALSE(cellAtPoint(PixelRect{}, 0, 0, row, column));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

PixelFrame frameOf(int width, int height, const std::vector<uint32_t>& pixels) {
  PixelFrame frame;
  frame.resize(width, height);
  // Replaces the buffer that resize made, so the list must hold exactly width * height pixels, row
  // by row.
  frame.pixels = pixels;
  return frame;
}

// The window's pixels, row by row, after the whole frame is put into a window of the size.
std::vector<uint32_t> windowOf(const PixelFrame& frame, int width, int height) {
  // The filler is a value that no frame in these tests is given on purpose, so a window pixel left
  // unwritten stands out from both the picture and the black around it.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xDEAD);
  // The last member is the length of a window row in bytes, four for each pixel.
  scaleIntoWindow(frame, {0, 0, frame.width, frame.height},
                  {pixels.data(), width, height, width * 4});
  return pixels;
}

TEST(ScaleIntoWindow, EachWindowPixelShowsTheFramePixelUnderItsMiddle) {
  // Twice as wide and three times as high; then three columns into four.
  const PixelFrame twoByTwo = frameOf(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(windowOf(twoByTwo, 8, 6), (std::vector<uint32_t>{
                                          1, 1, 2, 2, 3, 3, 4, 4,  //
                                          1, 1, 2, 2, 3, 3, 4, 4,  //
                                          1, 1, 2, 2, 3, 3, 4, 4,  //
                                          5, 5, 6, 6, 7, 7, 8, 8,  //
                                          5, 5, 6, 6, 7, 7, 8, 8,  //
                                          5, 5, 6, 6, 7, 7, 8, 8,  //
                                      }));
  // Window column x shows frame column (x + 0.5) * 3 / 4, rounded down: 0.375, 1.125, 1.875 and
  // 2.625 give columns 0, 1, 1 and 2, so the middle one is doubled.
  const PixelFrame threeWide = frameOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(windowOf(threeWide, 4, 3), (std::vector<uint32_t>{
                                           1, 2, 2, 3,  //
                                           4, 5, 5, 6,  //
                                           7, 8, 8, 9,  //
                                       }));
}

TEST(ScaleIntoWindow, TheWholeFrameIsPutWithTheBlackAroundIt) {
  const PixelFrame frame = frameOf(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  // The picture is 4 to 3 whatever the frame's own shape: in 10 x 6 it takes 8 x 6, which leaves
  // one black column on each side.
  EXPECT_EQ(windowOf(frame, 10, 6), (std::vector<uint32_t>{
                                        0, 1, 1, 2, 2, 3, 3, 4, 4, 0,  //
                                        0, 1, 1, 2, 2, 3, 3, 4, 4, 0,  //
                                        0, 1, 1, 2, 2, 3, 3, 4, 4, 0,  //
                                        0, 5, 5, 6, 6, 7, 7, 8, 8, 0,  //
                                        0, 5, 5, 6, 6, 7, 7, 8, 8, 0,  //
                                        0, 5, 5, 6, 6, 7, 7, 8, 8, 0,  //
                                    }));
}

// A change put on its own leaves the window as the whole changed frame would, and says where it
// went: nothing outside that rectangle differs.
TEST(ScaleIntoWindow, APartPutOnItsOwnIsWhatTheWholeFrameWouldShow) {
  PixelFrame frame;
  frame.resize(720, 400);
  // Scattered values make neighbouring pixels differ, so a part that lands a pixel off does not
  // pass unnoticed.
  for (size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  // The parts include the frame's first cell, its last cell (711 + 9 = 720, 384 + 16 = 400) and a
  // single pixel, in windows that enlarge the frame, shrink it, or narrow it while making it
  // taller.
  const struct {
    int windowWidth, windowHeight;
    PixelRect part;
  } cases[] = {
      {960, 720, {27, 32, 18, 16}},    {1440, 1080, {0, 0, 9, 16}}, {1000, 700, {711, 384, 9, 16}},
      {640, 480, {100, 200, 300, 17}}, {333, 251, {5, 5, 1, 1}},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> before = windowOf(frame, c.windowWidth, c.windowHeight);
    PixelFrame changed = frame;
    for (int y = c.part.y; y < c.part.y + c.part.height; ++y) {
      for (int x = c.part.x; x < c.part.x + c.part.width; ++x) {
        // Flipping all 24 colour bits makes every pixel of the part differ from what it was.
        changed.pixels[static_cast<size_t>(y) * 720 + x] ^= 0xFFFFFF;
      }
    }
    // Starts from the old picture, because putting a part writes only that part and relies on the
    // rest being in the window already.
    std::vector<uint32_t> window = before;
    const PixelRect put = scaleIntoWindow(
        changed, c.part, {window.data(), c.windowWidth, c.windowHeight, c.windowWidth * 4});
    const std::vector<uint32_t> expected = windowOf(changed, c.windowWidth, c.windowHeight);
    EXPECT_EQ(window, expected) << c.windowWidth << " x " << c.windowHeight;
    for (int y = 0; y < c.windowHeight; ++y) {
      for (int x = 0; x < c.windowWidth; ++x) {
        const bool inside =
            x >= put.x && x < put.x + put.width && y >= put.y && y < put.y + put.height;
        const size_t at = static_cast<size_t>(y) * c.windowWidth + x;
        // Comparing the two whole pictures tests the returned rectangle itself: if it were too
        // small, a pixel that changed would lie outside it. A front end may therefore refresh that
        // rectangle alone.
        if (!inside) {
          ASSERT_EQ(expected[at], before[at]) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarn
