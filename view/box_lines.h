// Single box-drawing lines, the one way the programs draw frames, boxes and menus.
#pragma once

#include <cstdint>

#include "screen/text_screen.h"

namespace tarn {

// Code-page-437 single-line pieces.
namespace boxGlyph {
constexpr uint8_t horizontal = 196;
constexpr uint8_t vertical = 179;
constexpr uint8_t topLeft = 218;
constexpr uint8_t topRight = 191;
constexpr uint8_t bottomLeft = 192;
constexpr uint8_t bottomRight = 217;
constexpr uint8_t teeRight = 195;  // ├
constexpr uint8_t teeLeft = 180;   // ┤
constexpr uint8_t teeDown = 194;   // ┬
constexpr uint8_t teeUp = 193;     // ┴
}  // namespace boxGlyph

// The screen rows and columns of a box's corners.
struct BoxEdges {
  int top, left, bottom, right;
};

// One character at a screen cell of the active page, in the current colours.
void putGlyph(TextScreen& screen, int row, int column, uint8_t glyph);
// A horizontal line from column first to last.
void drawRule(TextScreen& screen, int row, int first, int last);
// The four sides and corners in the current colours; the inside is left as it is.
void drawBoxLines(TextScreen& screen, BoxEdges box);

}  // namespace tarn
