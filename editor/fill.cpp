#include "fill.h"

#include <array>

#include "view/renderer.h"

namespace tarn {

namespace {

struct Position {
  int16_t x, y;
};

constexpr Position sides[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// A cell takes the brush as it is reached, so it no longer matches and is never reached twice:
// the pending cells never outnumber the board's.
void fillFrom(Board& board, Position start, const Cell& brushCell) {
  const Cell match = board.cell(start.x, start.y);
  std::array<Position, boardWidth * boardHeight> pending;
  size_t count = 0;
  board.cells[start.x][start.y] = brushCell;
  pending[count++] = start;
  while (count > 0) {
    const Position at = pending[--count];
    for (const Position side : sides) {
      const Position next{static_cast<int16_t>(at.x + side.x), static_cast<int16_t>(at.y + side.y)};
      if (!onBoard(next.x, next.y) || !(board.cells[next.x][next.y] == match)) continue;
      board.cells[next.x][next.y] = brushCell;
      pending[count++] = next;
    }
  }
}

}  // namespace

void fillRegion(EditorState& editor) {
  const Brush& brush = editor.brush;
  if (brush.target != BrushTarget::Terrain) return;
  const Cell brushCell{brush.terrain, brush.foreground, brush.background};
  const Position start{editor.display.cursorX, editor.display.cursorY};
  if (!onBoard(start.x, start.y) || editor.board.cell(start.x, start.y) == brushCell) return;
  fillFrom(editor.board, start, brushCell);
  redrawBoard(editor.display);
}

}  // namespace tarn
