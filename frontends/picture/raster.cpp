/*
 * Draws a page of character cells into a pixel frame, then scales the frame into a window.
 * rasterizePage gives the frame the mode's size and draws through rasterizeCells, which can also
 * redraw just a box of cells in a frame already sized. scaleIntoWindow copies all or part of that
 * frame into the centred 4:3 rectangle from pictureRect, and cellAtPoint leads back from a point
 * in such a rectangle to a cell. Rows and columns of cells count from 1, pixels from 0.
 */
#include "raster.h"

#include <algorithm>

#include "screen/palette.h"

namespace tarn {

namespace {

// The line-drawing codes whose eighth column a VGA adapter repeats into the ninth, so that
// horizontal lines join across cells; every other code has a blank ninth column.
bool repeatsIntoNinthColumn(uint8_t code) {
  return code >= 192 && code <= 223;
}

// The cursor of the text modes: two scan lines, the lowest but one and the one above it.
bool isCursorLine(int y, int cellHeight) {
  return y == cellHeight - 3 || y == cellHeight - 2;
}

// The cursor, when the cell has it, is drawn in `cursorColour`.
void drawCell(const ScreenCell& cell, const GlyphSet& glyphs, TextMode mode, bool hidden,
              const uint32_t* cursorColour, uint32_t* topLeft, int stride) {
  const uint32_t foreground = textModeRgb(cell.foreground);
  // Only three bits count for the background, so 8 to 15 look like 0 to 7.
  const uint32_t background = textModeRgb(cell.background & 7);
  const bool ninthRepeats = mode.cellWidth > glyphWidth && repeatsIntoNinthColumn(cell.character);
  for (int y = 0; y < mode.cellHeight; ++y) {
    uint32_t* pixel = topLeft + static_cast<ptrdiff_t>(y) * stride;
    // The cursor covers the cell's full width, and shows even while the character under it is
    // blinked off.
    if (cursorColour != nullptr && isCursorLine(y, mode.cellHeight)) {
      std::fill(pixel, pixel + mode.cellWidth, *cursorColour);
      continue;
    }
    // With no bits set, a hidden character leaves plain background, in the ninth column too.
    const uint8_t bits = hidden ? 0 : glyphs.rows[cell.character][y];
    for (int x = 0; x < glyphWidth; ++x) pixel[x] = (bits & (0x80 >> x)) ? foreground : background;
    for (int x = glyphWidth; x < mode.cellWidth; ++x) {
      // Bit 0 is the glyph's eighth column, the one repeated.
      pixel[x] = ninthRepeats && (bits & 1) ? foreground : background;
    }
  }
}

}  // namespace

TextMode textModeFor(int scanLines) {
  return scanLines == 350 ? TextMode{8, 14} : TextMode{9, 16};
}

void PixelFrame::resize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  pixels.assign(static_cast<size_t>(width) * height, 0);
}

bool blinkShownAt(Micros time) {
  // Even phases show and odd ones hide, counted from time 0, so whatever blinks does so in step.
  return (time / blinkPhaseLength) % 2 == 0;
}

Micros nextBlinkChange(Micros time) {
  // Strictly later than `time`: exactly on a change, it gives the one after.
  return (time / blinkPhaseLength + 1) * blinkPhaseLength;
}

// The box only grows and takes in the cells between: (2, 3) and (10, 5) make rows 2 to 10 of
// columns 3 to 5.
void CellRect::add(int row, int column) {
  if (empty()) {
    *this = CellRect{row, column, row, column};
    return;
  }
  top = std::min(top, row);
  left = std::min(left, column);
  bottom = std::max(bottom, row);
  right = std::max(right, column);
}

// Both edges belong to the box, hence the + 1. Rows 2 to 3 of column 5 with 9 by 16 cells give x
// 36, y 16, width 9, height 32.
PixelRect CellRect::pixels(TextMode mode) const {
  if (empty()) return {};
  return {(left - 1) * mode.cellWidth, (top - 1) * mode.cellHeight,
          (right - left + 1) * mode.cellWidth, (bottom - top + 1) * mode.cellHeight};
}

void rasterizePage(const Page& page, const GlyphSet& glyphs, TextMode mode, const BlinkState& blink,
                   PixelFrame& frame) {
  if (frame.width != mode.width() || frame.height != mode.height()) {
    frame.resize(mode.width(), mode.height());
  }
  rasterizeCells(page, glyphs, mode, blink, wholePage, frame);
}

// The frame must already have the mode's size, as nothing is resized here. The box is cut to the
// page, so that neither the page nor the frame is indexed outside its bounds.
void rasterizeCells(const Page& page, const GlyphSet& glyphs, TextMode mode,
                    const BlinkState& blink, const CellRect& cells, PixelFrame& frame) {
  const uint32_t cursorColour = textModeRgb(blink.cursorColour);
  for (int row = std::max(cells.top, 1); row <= std::min(cells.bottom, screenRows); ++row) {
    for (int column = std::max(cells.left, 1); column <= std::min(cells.right, screenColumns);
         ++column) {
      const ScreenCell& cell = page[row][column];
      const bool hidden = (cell.foreground & 16) != 0 && !blink.charactersShown;
      const bool cursor =
          blink.cursorShown && row == blink.cursorRow && column == blink.cursorColumn;
      uint32_t* topLeft = frame.pixels.data() +
                          static_cast<ptrdiff_t>((row - 1) * mode.cellHeight) * frame.width +
                          (column - 1) * mode.cellWidth;
      drawCell(cell, glyphs, mode, hidden, cursor ? &cursorColour : nullptr, topLeft, frame.width);
    }
  }
}

// The largest 4:3 rectangle that fits, centred. For 1920 by 1080, 5760 >= 4320, so the height
// decides: 1440 by 1080 at x 240, y 0.
PixelRect pictureRect(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  const int64_t w = windowWidth;
  const int64_t h = windowHeight;
  // Wider than 4:3: the height decides; otherwise the width does.
  const int64_t width = w * 3 >= h * 4 ? h * 4 / 3 : w;
  const int64_t height = w * 3 >= h * 4 ? h : w * 3 / 4;
  return {static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2),
          static_cast<int>(width), static_cast<int>(height)};
}

namespace {

// The frame's pixels that `length` pixels of the window show, one for each, the middle of each
// window pixel taken in 16-bit fixed point.
struct Sampling {
  // Frame pixels per window pixel, times 65536. It is rounded down, so sourceOf stays below the
  // source's length for every `at` below the run's length. From 720 to 1440 the step is 32768, and
  // window pixels 0, 1, 2 take source pixels 0, 0, 1.
  uint32_t step;
  int sourceOf(int at) const {
    return static_cast<int>((step / 2 + step * static_cast<uint32_t>(at)) >> 16);
  }
};
Sampling samplingOf(int source, int length) {
  return {
      static_cast<uint32_t>((static_cast<uint64_t>(source) << 16) / static_cast<uint64_t>(length))};
}

// The window pixels [first, last) of a run of `length` whose source lies in [from, to).
void windowRun(const Sampling& sampling, int length, int from, int to, int& first, int& last) {
  // sourceOf never falls as `at` grows, so the matching pixels form one run. It can be empty when
  // the window is smaller than the frame and skips the whole range.
  first = 0;
  while (first < length && sampling.sourceOf(first) < from) ++first;
  last = first;
  while (last < length && sampling.sourceOf(last) < to) ++last;
}

uint32_t* rowOf(const WindowPixels& window, int y) {
  // The pitch counts bytes, not pixels, so the step to a row is made on a byte pointer.
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(window.pixels) +
                                     static_cast<ptrdiff_t>(y) * window.pitch);
}

void paintBlack(const WindowPixels& window) {
  for (int y = 0; y < window.height; ++y) std::fill_n(rowOf(window, y), window.width, 0u);
}

}  // namespace

PixelRect scaleIntoWindow(const PixelFrame& frame, const PixelRect& part, WindowPixels window) {
  const PixelRect place = pictureRect(window.width, window.height);
  if (place.width <= 0 || place.height <= 0 || frame.width <= 0 || frame.height <= 0) return {};
  const bool whole = part.x <= 0 && part.y <= 0 && part.x + part.width >= frame.width &&
                     part.y + part.height >= frame.height;
  // Only a whole redraw paints the borders around the picture; a partial one relies on the window
  // still holding what was drawn before.
  if (whole) paintBlack(window);
  const Sampling across = samplingOf(frame.width, place.width);
  const Sampling down = samplingOf(frame.height, place.height);
  int left = 0, right = 0, top = 0, bottom = 0;
  windowRun(across, place.width, part.x, part.x + part.width, left, right);
  windowRun(down, place.height, part.y, part.y + part.height, top, bottom);
  // The source columns are the same for every row, so they are worked out once.
  std::vector<int> columns;
  columns.reserve(static_cast<size_t>(std::max(right - left, 0)));
  for (int x = left; x < right; ++x) columns.push_back(across.sourceOf(x));
  for (int y = top; y < bottom; ++y) {
    const uint32_t* source =
        frame.pixels.data() + static_cast<ptrdiff_t>(down.sourceOf(y)) * frame.width;
    uint32_t* target = rowOf(window, place.y + y) + place.x + left;
    for (int column : columns) *target++ = source[column];
  }
  // The borders were painted too, so the changed area is the whole window, not just the picture.
  if (whole) return {0, 0, window.width, window.height};
  return {place.x + left, place.y + top, right - left, bottom - top};
}

// A point outside the picture returns false and leaves `row` and `column` as they were. Inside,
// the offset is less than the size, so the quotient stays below the number of columns or rows and
// the + 1 cannot pass the last one.
bool cellAtPoint(const PixelRect& place, int x, int y, int& row, int& column) {
  if (place.width <= 0 || place.height <= 0) return false;
  if (x < place.x || y < place.y || x >= place.x + place.width || y >= place.y + place.height) {
    return false;
  }
  column = static_cast<int>(int64_t{x - place.x} * screenColumns / place.width) + 1;
  row = static_cast<int>(int64_t{y - place.y} * screenRows / place.height) + 1;
  return true;
}

}  // namespace tarn
