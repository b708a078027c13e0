#include "random_state.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace tarn {

namespace {

// The generator's text form is the standard library's own, which differs between libraries:
// 625 numbers here, 624 in the browser's. No state takes more than this.
constexpr size_t maxStateText = 8 * 1024;

// The generator's words are of 32 bits, though its type may hold more: a larger number read into
// it would make it draw numbers out of its range.
bool hasOnly32BitNumbers(std::string_view text) {
  while (!text.empty()) {
    const size_t end = std::min(text.find(' '), text.size());
    const std::string_view token = text.substr(0, end);
    uint32_t value = 0;
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc() || last != token.data() + token.size()) return false;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return true;
}

}  // namespace

std::string randomStateText(const std::mt19937& random) {
  std::ostringstream out;
  out << random;
  return out.str();
}

// Only 32-bit numbers that the generator writes back unchanged are its state: that refuses short,
// long, signed and otherwise odd text alike, whatever the library's form.
bool restoreRandomState(std::mt19937& random, std::string_view text) {
  if (text.size() > maxStateText || !hasOnly32BitNumbers(text)) return false;
  std::istringstream in{std::string(text)};
  std::mt19937 restored;
  in >> restored;
  if (in.fail() || randomStateText(restored) != text) return false;
  random = restored;
  return true;
}

}  // namespace tarn
