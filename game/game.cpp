#include "game.h"

namespace tarn {

// Placeholder until the game loop is built.
void runGame(GameState&) {}

}  // namespace tarn
