// The random generator's state as text, so a saved game goes on drawing the numbers it would
// have drawn.
#pragma once

#include <string>
#include <string_view>

#include "game/game_random.h"

namespace tarn {

// "<state> <increment>", two decimal numbers.
std::string randomStateText(const GameRandom& random);

// Returns false, leaving the generator as it was, for text that is no state of it (the
// increment is always odd).
bool restoreRandomState(GameRandom& random, std::string_view text);

}  // namespace tarn
