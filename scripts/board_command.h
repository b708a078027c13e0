// "#board": the player goes on to another board.
#pragma once

#include <string_view>

#include "game/adventure.h"

namespace tarn {

// Loads the board that the line, as written, names in the folder the board in play came from,
// as the menu's Open loads it, and counts it in boardsSent. The player's score, health, health
// limit and ammunition come along; the keys are the new board's. What they arrive with is noted
// for a start again after a fall. A name with a folder part, or one that names no board file
// there, changes nothing but the status message.
void runBoard(GameState& game, std::string_view line);

}  // namespace tarn
