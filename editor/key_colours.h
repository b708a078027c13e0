// The five colours the game honours for keys and doors, by name, and what the editor says of a
// key or door in any other colour: the game never lets the player take such a key, and such a
// door never opens.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// "blue", "green", "yellow", "white", "magenta" for the key slots 1..5; "" for any other slot.
std::string_view keyColourName(int slot);

// "colour 9 is not a key colour", or "" for a colour a key can have.
std::string keyColourProblem(int colour);

// What the note row says of a key or door brush's colour: its key colour's name, or that it has
// none, with the colours keys and doors take.
std::string keyColourNote(int colour);

}  // namespace tarn
