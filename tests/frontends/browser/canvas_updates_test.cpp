// What of a frame goes to the page's canvas: only the spans of changed pixels, a row of cells at
// a time, of the box the picture drew again.
#include "frontends/browser/canvas_updates.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarn {
namespace {

// A frame of 8 x 6 pixels in cells of 2 x 2: 4 columns, 3 rows of cells.
constexpr int cellHeight = 2;

PixelFrame blackFrame() {
  PixelFrame frame;
  frame.resize(8, 6);
  std::fill(frame.pixels.begin(), frame.pixels.end(), 0);
  return frame;
}

void paint(PixelFrame& frame, int x, int y, uint32_t rgb) {
  frame.pixels[static_cast<size_t>(y) * frame.width + x] = rgb;
}

TEST(CanvasUpdates, TheFirstFrameGoesWholeInTheCanvassForm) {
  CanvasUpdates canvas;
  PixelFrame frame = blackFrame();
  paint(frame, 1, 1, 0x5555FF);
  EXPECT_EQ(canvas.update(frame, {0, 0, 8, 6}, cellHeight), (std::vector<PixelRect>{{0, 0, 8, 6}}));
  EXPECT_EQ(canvas.pixels()[9], 0xFFFF5555u) << "R, G, B and alpha as bytes";
  EXPECT_EQ(canvas.pixels()[0], 0xFF000000u);
}

TEST(CanvasUpdates, OnlyTheChangedSpanOfEachRowOfCellsGoes) {
  CanvasUpdates canvas;
  PixelFrame frame = blackFrame();
  canvas.update(frame, {0, 0, 8, 6}, cellHeight);
  // A change at the top left and one at the bottom right: the picture drew the box of both.
  paint(frame, 1, 0, 0xAAAAAA);
  paint(frame, 6, 5, 0xAAAAAA);
  paint(frame, 7, 4, 0xAAAAAA);
  EXPECT_EQ(canvas.update(frame, {0, 0, 8, 6}, cellHeight).size(), 1u) << "the whole frame goes";
  paint(frame, 2, 1, 0xFFFFFF);
  paint(frame, 5, 0, 0xFFFFFF);
  paint(frame, 4, 4, 0x000000);
  paint(frame, 4, 5, 0xFFFFFF);
  EXPECT_EQ(canvas.update(frame, {2, 0, 6, 6}, cellHeight),
            (std::vector<PixelRect>{{2, 0, 4, 2}, {4, 4, 1, 2}}))
      << "the middle row of cells is unchanged, and black on black is no change";
  EXPECT_TRUE(canvas.update(frame, {2, 0, 6, 6}, cellHeight).empty()) << "drawn again the same";
}

TEST(CanvasUpdates, RowsWithMuchTheSameSpanGoAsOne) {
  CanvasUpdates canvas;
  PixelFrame frame = blackFrame();
  canvas.update(frame, {0, 0, 8, 6}, cellHeight);
  // A column of water that blinks, and the row below it a little wider.
  for (int y = 0; y < 4; ++y) paint(frame, 3, y, 0x0000AA);
  paint(frame, 2, 4, 0x0000AA);
  paint(frame, 3, 4, 0x0000AA);
  EXPECT_EQ(canvas.update(frame, {0, 0, 8, 6}, cellHeight).size(), 1u);
  for (int y = 0; y < 4; ++y) paint(frame, 3, y, 0x000000);
  paint(frame, 2, 4, 0x000000);
  paint(frame, 3, 4, 0x000000);
  EXPECT_EQ(canvas.update(frame, {0, 0, 6, 6}, cellHeight), (std::vector<PixelRect>{{2, 0, 2, 6}}));
  // Far apart in the rows below each other: apart.
  paint(frame, 0, 2, 0xFFFFFF);
  paint(frame, 7, 4, 0xFFFFFF);
  EXPECT_EQ(canvas.update(frame, {0, 2, 8, 4}, cellHeight),
            (std::vector<PixelRect>{{0, 2, 1, 2}, {7, 4, 1, 2}}));
}

TEST(CanvasUpdates, ANewSizeGoesWhole) {
  CanvasUpdates canvas;
  canvas.update(blackFrame(), {0, 0, 8, 6}, cellHeight);
  PixelFrame smaller;
  smaller.resize(4, 4);
  std::fill(smaller.pixels.begin(), smaller.pixels.end(), 0);
  EXPECT_EQ(canvas.update(smaller, {0, 0, 4, 4}, cellHeight),
            (std::vector<PixelRect>{{0, 0, 4, 4}}));
}

}  // namespace
}  // namespace tarn
