#include "put_command.h"

#include "script_language.h"
#include "view/renderer.h"

namespace tarn {

void runPut(GameState& game, const BoardObject& object, std::string_view line) {
  const PutOrder order = readPutOrder(line);
  const int x = object.x + order.dx;
  const int y = object.y + order.dy;
  if (!onBoard(x, y)) return;  // an object off the grid cannot reach past its edge
  game.board.cells[x][y] = Cell{order.kind, order.foreground, 0};
  redrawBoard(game.display);
}

}  // namespace tarn
