/*
 * Turns an arrow key into a one-cell step through a small table and applies it to the display's
 * cursor. The target cell is checked before either coordinate changes.
 */
#include "cursor_keys.h"

#include "screen/key_table.h"
#include "world/board.h"

namespace tarn {

namespace {

struct ArrowMove {
  EditingKey arrow;
  ArrowStep step;
};
constexpr ArrowMove arrowMoves[] = {{EditingKey::Up, {0, -1}},
                                    {EditingKey::Right, {1, 0}},
                                    {EditingKey::Down, {0, 1}},
                                    {EditingKey::Left, {-1, 0}}};

}  // namespace

std::optional<ArrowStep> arrowStepOf(const std::string& key) {
  const std::optional<EditingKey> arrow = arrowOfKey(key);
  for (const ArrowMove& move : arrowMoves) {
    // An empty optional equals no table entry, so a key that is no arrow falls through to nullopt.
    if (arrow == move.arrow) return move.step;
  }
  return std::nullopt;
}

bool stepCursor(Display& display, const std::string& key) {
  const std::optional<ArrowStep> step = arrowStepOf(key);
  if (!step) return false;
  if (onBoard(display.cursorX + step->dx, display.cursorY + step->dy)) {
    display.cursorX = static_cast<int16_t>(display.cursorX + step->dx);
    display.cursorY = static_cast<int16_t>(display.cursorY + step->dy);
  }
  // Also true at the edge, where the cursor stayed: the key was still an arrow.
  return true;
}

}  // namespace tarn
