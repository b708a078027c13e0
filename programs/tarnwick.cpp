// The game.
#include <cstdio>

#include "frontends/front_end.h"
#include "game/game.h"
#include "scripts/object_scripts.h"

int main(int argc, char** argv) {
  // A command line that cannot be followed ends the program before it takes the screen.
  const tarn::GameOptions options = tarn::readGameOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  }
  if (!options.refusal.empty()) std::fprintf(stderr, "%s\n", options.refusal.c_str());
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  // Ctrl-C, a termination signal or a closed terminal: unwind, so the screen is given back.
  try {
    tarn::GameState game(*screen);
    game.objectTurns = tarn::runObjectTurns;
    tarn::runGame(game, options);
  } catch (const tarn::ScreenClosed& closed) {
    return 128 + closed.signal;
  }
  return 0;
}
