// Where the picture stands on terminals of every size, and which rows of a page it needs.
#include <gtest/gtest.h>

#include <ostream>

#include "frontends/terminal/terminal_area.h"

namespace tarn {

void PrintTo(const PictureArea& a, std::ostream* out) {
  *out << "{top " << a.top << ", left " << a.left << ", rows " << a.rows
       << (a.fits ? ", fits}" : ", too small}");
}

namespace {

void put(Page& page, int row, int column, ScreenCell cell) {
  page[row][column] = cell;
}

TEST(RowsNeeded, TheFramesRowsAndWhateverIsDrawnBelowThem) {
  Page page{};
  EXPECT_EQ(rowsNeeded(page, false, 1), 23);
  // Blanks below the frame, whichever blank and in any colours (a screen cleared in blue),
  // need nothing.
  put(page, 24, 5, ScreenCell{' ', 14, 0});
  put(page, 24, 6, ScreenCell{' ', 15, 1});
  put(page, 25, 6, ScreenCell{0, 7, 8});
  put(page, 25, 7, ScreenCell{255, 7, 4});
  EXPECT_EQ(rowsNeeded(page, false, 1), 23);
  // A glyph, even one in its background's colour, and the shown cursor.
  Page glyph{};
  put(glyph, 25, 80, ScreenCell{'.', 7, 0});
  EXPECT_EQ(rowsNeeded(glyph, false, 1), 25);
  Page hidden{};
  put(hidden, 24, 1, ScreenCell{219, 1, 1});
  EXPECT_EQ(rowsNeeded(hidden, false, 1), 24);
  EXPECT_EQ(rowsNeeded(page, true, 24), 24);
  EXPECT_EQ(rowsNeeded(page, false, 25), 23);
  EXPECT_EQ(rowsNeeded(page, true, 12), 23);
}

TEST(PictureArea, SmallTerminalsShowTheRowsNeededAndLargeOnesMayCentre) {
  struct Case {
    int rows, columns, needed;
    bool centre;
    PictureArea expected;
  };
  const Case cases[] = {
      {25, 80, 23, false, {0, 0, 25, true}},
      {24, 80, 23, false, {0, 0, 24, true}},
      {23, 80, 23, false, {0, 0, 23, true}},
      {22, 80, 23, false, {0, 0, 22, false}},
      {24, 80, 25, false, {0, 0, 24, false}},
      {25, 79, 23, false, {0, 0, 25, false}},
      {30, 100, 25, false, {0, 0, 25, true}},
      // Centred on a background that is not black, when much larger in either direction.
      {40, 120, 23, true, {7, 20, 25, true}},
      {25, 100, 23, true, {0, 10, 25, true}},
      {31, 80, 23, true, {3, 0, 25, true}},
      {24, 200, 23, true, {0, 60, 24, true}},
      {28, 90, 23, true, {0, 0, 25, true}},
      {20, 200, 23, true, {0, 60, 20, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureArea(c.rows, c.columns, c.needed, c.centre), c.expected)
        << c.columns << " x " << c.rows << ", " << c.needed << " rows needed";
  }
}

TEST(PictureArea, OnlyANearlyBlackBackgroundCountsAsBlack) {
  EXPECT_TRUE(isBlack(0x000000));
  EXPECT_TRUE(isBlack(0x0F0F0F));
  EXPECT_FALSE(isBlack(0x101010));
  EXPECT_FALSE(isBlack(0x1E1E2E));
  EXPECT_FALSE(isBlack(0xFFFFFF));
  EXPECT_FALSE(isBlack(0x002B36));
}

}  // namespace
}  // namespace tarn
