/*
 * Draws boxes by moving the text cursor and writing glyphs in the colours the screen already
 * holds: the sides are laid first, and the corners then close the gaps they leave.
 */
#include "box_lines.h"

#include <string>

namespace tarn {

void putGlyph(TextScreen& screen, int row, int column, uint8_t glyph) {
  screen.setCursor(row, column);
  screen.writeText(std::string(1, static_cast<char>(glyph)));
}

// Both ends are drawn, so columns 2 to 79 take 78 glyphs; last must not fall below first - 1,
// because the count becomes an unsigned length.
void drawRule(TextScreen& screen, int row, int first, int last) {
  screen.setCursor(row, first);
  screen.writeText(std::string(last - first + 1, static_cast<char>(boxGlyph::horizontal)));
}

void drawBoxLines(TextScreen& screen, BoxEdges box) {
  drawRule(screen, box.top, box.left + 1, box.right - 1);
  drawRule(screen, box.bottom, box.left + 1, box.right - 1);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    putGlyph(screen, row, box.left, boxGlyph::vertical);
    putGlyph(screen, row, box.right, boxGlyph::vertical);
  }
  putGlyph(screen, box.top, box.left, boxGlyph::topLeft);
  putGlyph(screen, box.top, box.right, boxGlyph::topRight);
  putGlyph(screen, box.bottom, box.left, boxGlyph::bottomLeft);
  putGlyph(screen, box.bottom, box.right, boxGlyph::bottomRight);
}

}  // namespace tarn
