// "#give": ammunition, torches or health for the player.
#pragma once

#include <string_view>

#include "game/game_state.h"

namespace tarn {

inline constexpr std::string_view giveAmountMessage = "Invalid #give typea <number>!";
inline constexpr std::string_view giveTypeMessage = "Invalid #give <type> number!";

// Adds the one-digit amount of a lower-cased "#give" line, posts a message for a bad amount or
// type, and redraws the status panel, which also applies the limits.
void runGive(GameState& game, std::string_view line);

}  // namespace tarn
