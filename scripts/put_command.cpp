#include "put_command.h"

#include "script_language.h"
#include "view/renderer.h"

namespace tarn {

void runPut(GameState& game, const BoardObject& object, std::string_view line) {
  const PutOrder order = readPutOrder(line);
  if (order.cut) return;
  const PutTarget target = putTarget(order, object.x, object.y);
  if (!target.onBoard) return;  // an object off the grid cannot reach past its edge
  game.board.cells[target.x][target.y] = Cell{order.kind, order.foreground, 0};
  redrawBoard(game.display);
}

}  // namespace tarn
