// The name by which the programs' own views call an object: the object list, the script check,
// the map and the game's message log.
#pragma once

#include <string>

#include "board.h"

namespace tarn {

// A script that starts with "@" and a name ("@Trader") gives the name, as the editor starts every
// new script with one while the name field stays "noname"; without such a line the name field
// names it. Outer blanks are left out; "" when neither names the object (or for a slot outside
// 1..10).
std::string shownObjectName(const Board& board, int slot);

}  // namespace tarn
