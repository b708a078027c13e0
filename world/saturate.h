// The player's 16-bit values saturate instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace tarn {

inline int16_t saturate16(long value) {
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(value);
}

inline void addSaturated(int16_t& field, long amount) {
  field = saturate16(field + amount);
}

}  // namespace tarn
