// The game.
#include "frontends/front_end.h"
#include "game/game.h"
#include "scripts/object_scripts.h"

int main() {
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  // Ctrl-C, a termination signal or a closed terminal: unwind, so the screen is given back.
  try {
    tarn::GameState game(*screen);
    tarn::installObjectScheduler(game);
    tarn::runGame(game);
  } catch (const tarn::ScreenClosed& closed) {
    return 128 + closed.signal;
  }
  return 0;
}
