// The boards of an adventure, for its ending's totals: the boards the player visited, and every
// board of the board folder that "#board" lines lead to from them.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "game/ending.h"

namespace tarn {

// The walk counts no more boards than this.
inline constexpr int maxAdventureBoards = 64;

// Reads each board once, as the game loads it: how many there are and how many gems lie on them
// as their files hold them. A name that is no board file of the folder is passed over.
AdventureTotals countAdventure(const std::filesystem::path& folder,
                               std::span<const std::string> startingBoards);

}  // namespace tarn
