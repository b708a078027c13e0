// What lies around the player, in words, for a player who cannot see the board or tell its
// colours apart: the window of the X key, kept in the message log as well.
#pragma once

#include <string>
#include <vector>

#include "game_state.h"

namespace tarn {

// The name the description stands under in the message log.
inline constexpr const char* surroundingsSpeaker = "Around you";
// Things off the four lines are named up to this many cells away, at most this many of them.
inline constexpr int nearbyReach = 5;
inline constexpr int nearbyMost = 5;

// The board's title; where the player stands; for each direction the nearest thing in line and
// how far it is ("East, 2: Sage", "North: a solid wall" beside the player); the nearest things
// off those lines; the keys held, by colour; health, ammunition, score, torches and gems. Things
// are named as they look: what stands on top of a cell, a fake wall as a wall.
std::vector<std::string> surroundingsLines(const PersistentState& state);

// Keeps the description in the message log and shows it in a window like the log's until
// Enter; a recording keeps how long it stood, and a replay closes it as recorded.
void showSurroundings(GameState& game);

}  // namespace tarn
