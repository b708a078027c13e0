// The text screen as a picture, drawn the way a VGA adapter draws its text modes: each cell's
// glyph in its foreground over its background, blinking characters and the text cursor in step
// with one clock; and where that picture goes in a window of any size. Free of any windowing
// library, so that every front end that shows pixels shows the same picture.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/paged_screen.h"
#include "text_fonts.h"

namespace tarn {

// 9 x 16 cells (720 x 400 pixels) at 400 scan lines, 8 x 14 (640 x 350) at 350.
struct TextMode {
  int cellWidth = 9;
  int cellHeight = 16;
  int width() const { return screenColumns * cellWidth; }
  int height() const { return screenRows * cellHeight; }
  bool operator==(const TextMode&) const = default;
};
TextMode textModeFor(int scanLines);

// 0xRRGGBB pixels, row by row.
struct PixelFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void resize(int newWidth, int newHeight);
};

// Blinking characters and the cursor are shown, then hidden, a quarter of a second each.
constexpr Micros blinkPhaseLength = 250'000;
bool blinkShownAt(Micros time);
Micros nextBlinkChange(Micros time);

// What changes with time rather than with the page.
struct BlinkState {
  bool charactersShown = true;  // the blinking characters are in their shown phase
  bool cursorShown = false;     // the text cursor is visible and in its shown phase
  int cursorRow = 1;
  int cursorColumn = 1;
  // The colour typed text will have: the cell under the cursor is often a solid block of the
  // panel's colour, which would hide a cursor in the cell's own foreground.
  int cursorColour = 7;
  bool operator==(const BlinkState&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Cells from row `top`, column `left` to row `bottom`, column `right`, 1-based; none while
// top > bottom.
struct CellRect {
  int top = 1;
  int left = 1;
  int bottom = 0;
  int right = 0;
  bool empty() const { return top > bottom || left > right; }
  // Grows to hold the cell.
  void add(int row, int column);
  PixelRect pixels(TextMode mode) const;
  bool operator==(const CellRect&) const = default;
};
constexpr CellRect wholePage{1, 1, screenRows, screenColumns};

// Draws the whole page into the frame, which takes the mode's size.
void rasterizePage(const Page& page, const GlyphSet& glyphs, TextMode mode, const BlinkState& blink,
                   PixelFrame& frame);
// Draws only the cells of `cells` into a frame of the mode's size that holds the rest already.
void rasterizeCells(const Page& page, const GlyphSet& glyphs, TextMode mode,
                    const BlinkState& blink, const CellRect& cells, PixelFrame& frame);
// Neither mode has square pixels: the picture is shown at 4:3, as large as the window allows and
// centred in it, the rest black.
PixelRect pictureRect(int windowWidth, int windowHeight);

// A window's own pixels: 0xRRGGBB in the low 24 bits, `pitch` bytes from one row to the next.
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Puts a part of the frame (a rectangle of its pixels) into its place in the window, scaled by
// the nearest pixel, and returns the rectangle of the window's pixels that it covered. The whole
// frame is put with the black around it, and covers the whole window.
PixelRect scaleIntoWindow(const PixelFrame& frame, const PixelRect& part, WindowPixels window);

// The screen cell under a point of the window, whose picture stands at `place`; false for a
// point in the black around it.
bool cellAtPoint(const PixelRect& place, int x, int y, int& row, int& column);

}  // namespace tarn
