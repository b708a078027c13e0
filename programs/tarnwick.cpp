// The game.
#include "game/game.h"
#include "screen/front_end.h"
#include "scripts/object_scripts.h"

int main() {
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  tarn::GameState game(*screen);
  game.objectTurns = tarn::runObjectTurns;
  tarn::runGame(game);
  return 0;
}
