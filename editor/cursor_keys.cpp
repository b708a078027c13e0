#include "cursor_keys.h"

#include <optional>

#include "screen/key_table.h"
#include "world/board.h"

namespace tarn {

namespace {

struct CursorMove {
  EditingKey arrow;
  int dx, dy;
};
constexpr CursorMove cursorMoves[] = {{EditingKey::Up, 0, -1},
                                      {EditingKey::Right, 1, 0},
                                      {EditingKey::Down, 0, 1},
                                      {EditingKey::Left, -1, 0}};

}  // namespace

bool stepCursor(Display& display, const std::string& key) {
  const std::optional<EditingKey> arrow = arrowOfKey(key);
  for (const CursorMove& move : cursorMoves) {
    if (arrow != move.arrow) continue;
    if (onBoard(display.cursorX + move.dx, display.cursorY + move.dy)) {
      display.cursorX = static_cast<int16_t>(display.cursorX + move.dx);
      display.cursorY = static_cast<int16_t>(display.cursorY + move.dy);
    }
    return true;
  }
  return false;
}

}  // namespace tarn
