// A count with its noun, as the editor's notes and checks say it: "1 board", "3 boards".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn {

inline std::string counted(size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace tarn
