// The player's moves: one cell per arrow key.
#pragma once

#include <string>

#include "game_state.h"

namespace tarn {

// The direction of an arrow key read by the loop (lower-cased or not), or of the Alt+F key that
// moves with it (screen/key_table.h), or None.
int16_t arrowDirection(const std::string& key);
// The direction of the letters that walk as the arrows do, w a s d (the key already
// lower-cased), or None.
int16_t letterDirection(const std::string& key);

// The arrow-key handler: steps toward d when the probe lets the player, and in every case
// refreshes the screen with the step click.
void movePlayer(GameState& game, int16_t d);

}  // namespace tarn
