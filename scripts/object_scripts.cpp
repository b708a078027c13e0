#include "object_scripts.h"

namespace tarn {

// Placeholders until the interpreter is built.
void runObjectTurns(GameState&) {}
void runObjectStep(GameState&, int) {}

}  // namespace tarn
