#include "random_state.h"

#include <sstream>

namespace tarn {

namespace {

// The generator's text form is the standard library's own, which differs between libraries:
// 625 numbers here, 624 in the browser's. No state takes more than this.
constexpr size_t maxStateText = 8 * 1024;

}  // namespace

std::string randomStateText(const std::mt19937& random) {
  std::ostringstream out;
  out << random;
  return out.str();
}

// Only text that the generator writes back unchanged is its state: that refuses short, long,
// signed, oversized and otherwise odd numbers alike, whatever the library's form.
bool restoreRandomState(std::mt19937& random, std::string_view text) {
  if (text.size() > maxStateText) return false;
  std::istringstream in{std::string(text)};
  std::mt19937 restored;
  in >> restored;
  if (in.fail() || randomStateText(restored) != text) return false;
  random = restored;
  return true;
}

}  // namespace tarn
