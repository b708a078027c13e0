// The game's state in a few named fields, as a recording keeps it every 100 ticks and at its end:
// the player's values as numbers, the tables as checksums. Which value goes into which field is
// describeState's (state_description.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistent_state.h"

namespace tarn {

struct StateField {
  std::string name;
  std::string value;
  bool operator==(const StateField&) const = default;
};

// In a fixed order: the title, the player's values, the keys, the grid, the creatures, the
// items, the objects, the shots and the generator.
std::vector<StateField> summariseState(const PersistentState& state);
// The names of the fields, in that order.
const std::vector<std::string>& stateFieldNames();

// One line for a person: the board's title, the position, health, ammo, score, gems, torches.
std::string finalStateLine(const PersistentState& state);

// 64-bit FNV-1a: a checksum of bytes, the same on every platform.
struct Checksum {
  uint64_t value = 14695981039346656037ULL;
  // Bytes as they come; a string with its end marked, so "ab" + "c" differs from "a" + "bc".
  void addBytes(std::string_view bytes);
  void add(std::string_view text);
  void add(int64_t number);
};

std::string checksumText(uint64_t value);

}  // namespace tarn
