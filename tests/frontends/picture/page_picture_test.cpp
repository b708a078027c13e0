// The picture of the visible page that the window and the canvas show: drawn again only where
// what shows has changed, and then the same as the whole page drawn afresh.
#include "frontends/picture/page_picture.h"

#include <gtest/gtest.h>

#include "tests/support/memory_screen.h"

namespace tarn {
namespace {

// Every glyph's rows differ from every other glyph's.
GlyphSet numberedGlyphs(int height) {
  GlyphSet set;
  set.height = height;
  for (int code = 0; code < 256; ++code) {
    for (int y = 0; y < height; ++y) set.rows[code][y] = static_cast<uint8_t>(code ^ (y * 37));
  }
  return set;
}

const TextFonts fonts{numberedGlyphs(16), numberedGlyphs(14)};
// Well apart, so that no frame waits for the one before.
constexpr Micros second = 1'000'000;

class PagePictureTest : public ::testing::Test {
 protected:
  void write(int row, int column, std::string_view text, int foreground = 15) {
    screen.setCursor(row, column);
    screen.setColour(foreground, 1);
    screen.writeText(text);
  }
  PixelFrame drawnAfresh(BlinkState blink = {}) const {
    PixelFrame frame;
    rasterizePage(screen.page(screen.visiblePage()), fonts.sixteen, textModeFor(400), blink, frame);
    return frame;
  }

  MemoryScreen screen;
  PagePicture picture{fonts};
};

TEST_F(PagePictureTest, AChangeIsDrawnInItsOwnCellsAndTheFrameIsTheWholePage) {
  write(3, 1, "Health: 100");
  ASSERT_TRUE(picture.update(screen, 0));
  EXPECT_EQ(picture.drawn(), (PixelRect{0, 0, 720, 400}));
  write(10, 20, "x");
  write(12, 22, "y");
  ASSERT_TRUE(picture.update(screen, second));
  EXPECT_EQ(picture.drawn(), (PixelRect{19 * 9, 9 * 16, 3 * 9, 3 * 16}));
  EXPECT_EQ(picture.frame().pixels, drawnAfresh().pixels);
}

TEST_F(PagePictureTest, TheBlinkPhaseRedrawsTheBlinkingCells) {
  write(5, 5, "~", 16 + 11);
  write(7, 60, "~", 16 + 11);
  ASSERT_TRUE(picture.update(screen, 0));
  ASSERT_TRUE(picture.update(screen, blinkPhaseLength));
  EXPECT_EQ(picture.drawn(), (PixelRect{4 * 9, 4 * 16, 56 * 9, 3 * 16}));
  EXPECT_EQ(picture.frame().pixels, drawnAfresh(BlinkState{.charactersShown = false}).pixels);
}

TEST_F(PagePictureTest, NothingIsDrawnWhileNothingThatShowsChanges) {
  write(3, 1, "Health: 100");
  ASSERT_TRUE(picture.update(screen, 0));
  EXPECT_FALSE(picture.update(screen, second));
  EXPECT_EQ(picture.nextChange(screen, second), forever);
}

// At most 60 frames a second: changes within 1/60 s of a frame wait for the interval's end, and
// are then drawn in one frame.
TEST_F(PagePictureTest, ABurstOfChangesWaitsForTheFrameIntervalAndCostsOneFrame) {
  write(3, 5, "A");
  ASSERT_TRUE(picture.update(screen, second));
  write(3, 6, "B");
  EXPECT_FALSE(picture.update(screen, second + 5'000));
  write(3, 7, "C");
  EXPECT_FALSE(picture.update(screen, second + 16'000));
  EXPECT_EQ(picture.nextChange(screen, second + 16'000), second + 16'666);
  ASSERT_TRUE(picture.update(screen, second + 16'666));
  EXPECT_EQ(picture.framesDrawn(), 2);
  EXPECT_EQ(picture.frame().pixels, drawnAfresh().pixels);
  EXPECT_EQ(picture.nextChange(screen, second + 16'666), forever);
}

// A front end at rest may hold changes back while a frame that blinks is in the phase it
// shows: until the phase turns, and not at all before the first frame or when nothing blinks.
TEST_F(PagePictureTest, AFrameThatBlinksWaitsForTheBlinkUntilThePhaseTurns) {
  EXPECT_FALSE(picture.waitsForBlink(screen, 0));
  write(3, 1, "Health: 100");
  ASSERT_TRUE(picture.update(screen, 0));
  EXPECT_FALSE(picture.waitsForBlink(screen, 100'000));
  screen.showCursor(true);
  EXPECT_TRUE(picture.waitsForBlink(screen, 100'000));
  EXPECT_FALSE(picture.waitsForBlink(screen, 250'000));
  screen.showCursor(false);

  write(5, 5, "~", 16 + 11);
  ASSERT_TRUE(picture.update(screen, second + 250'000));
  struct Case {
    Micros time;
    bool waits;
  };
  const Case cases[] = {{second + 250'000, true},
                        {second + 499'999, true},
                        {second + 500'000, false},
                        {second + 750'000, true}};
  for (const Case& c : cases) EXPECT_EQ(picture.waitsForBlink(screen, c.time), c.waits) << c.time;
}

// A change held back until the blink's turn is drawn in the blink's frame, as the whole page.
TEST_F(PagePictureTest, AChangeHeldForTheBlinkIsDrawnWithIt) {
  write(5, 5, "~", 16 + 11);
  ASSERT_TRUE(picture.update(screen, 0));
  write(12, 40, "R");
  ASSERT_TRUE(picture.waitsForBlink(screen, 100'000));
  EXPECT_EQ(picture.nextChange(screen, 100'000), blinkPhaseLength);
  ASSERT_TRUE(picture.update(screen, blinkPhaseLength));
  EXPECT_EQ(picture.drawn(), (PixelRect{4 * 9, 4 * 16, 36 * 9, 8 * 16}));
  EXPECT_EQ(picture.frame().pixels, drawnAfresh(BlinkState{.charactersShown = false}).pixels);
  EXPECT_EQ(picture.framesDrawn(), 2);
}

}  // namespace
}  // namespace tarn
