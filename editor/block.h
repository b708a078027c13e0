// Blocks: a rectangle of the board marked from the cursor, copied, cut, flipped, turned or filled,
// and the clipboard pasted at the cursor. Terrain, creatures, items and objects move together.
#pragma once

#include <cstdint>
#include <string>

#include "world/board.h"

namespace tarn {

struct BlockArea {
  int16_t left = 1;
  int16_t top = 1;
  int16_t right = 1;
  int16_t bottom = 1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The rectangle between two corners, in either order, kept on the board.
BlockArea blockBetween(int x1, int y1, int x2, int y2);

// What was copied: its cells at 1..width, 1..height, and its actors at those positions, in slots
// from 1 on. It lives for the whole run, across opens.
struct Clipboard {
  int16_t width = 0;
  int16_t height = 0;
  Board content;
  bool empty() const { return width == 0; }
};

void copyBlock(const Board& board, const BlockArea& area, Clipboard& clipboard);
// The cells take the board's empty terrain, and what stood on them is erased as a terrain
// placement erases it.
void eraseBlock(Board& board, const BlockArea& area);
// Mirrors the block left to right; upside down; both, which turns it by 180 degrees.
void flipBlock(Board& board, const BlockArea& area);
void flipBlockUpsideDown(Board& board, const BlockArea& area);
void turnBlock(Board& board, const BlockArea& area);
void fillBlock(Board& board, const BlockArea& area, const Cell& terrain);

// What a paste could not place for want of free slots.
struct PasteShortfall {
  int items = 0;
  int creatures = 0;
  int objects = 0;
};

// The clipboard's top left corner at (x, y); whatever falls off the board is left out. The
// pasted cells replace the terrain and erase what stood there, as a terrain placement does.
PasteShortfall pasteBlock(Board& board, const Clipboard& clipboard, int x, int y);

// "Pasted", or "Pasted; 2 objects did not fit: 10 slots in use".
std::string pasteNote(const Board& board, const PasteShortfall& shortfall);

}  // namespace tarn
