// Whether two games are in the same state, field by field as describeState lists them:
// everything a save keeps and everything a recording checks (the slots of a table past its
// count too). For the tests, which compare games played two ways.
#pragma once

#include <string>

#include "game/persistent_state.h"

namespace tarn {

// "" when the states are the same; otherwise where they first differ, as "player, value 3: 7
// against 9" (a's value, then b's).
std::string firstDifference(const PersistentState& a, const PersistentState& b);

inline bool sameState(const PersistentState& a, const PersistentState& b) {
  return firstDifference(a, b).empty();
}

}  // namespace tarn
