#include "random_state.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace tarn {

namespace {

// The state words and the position among them, as the generator writes them.
constexpr size_t stateNumbers = std::mt19937::state_size + 1;

bool isStateText(std::string_view text) {
  size_t numbers = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find(' '), text.size());
    uint32_t value = 0;
    const std::string_view token = text.substr(0, end);
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc() || last != token.data() + token.size()) return false;
    if (++numbers == stateNumbers && value > std::mt19937::state_size) return false;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return numbers == stateNumbers;
}

}  // namespace

std::string randomStateText(const std::mt19937& random) {
  std::ostringstream out;
  out << random;
  return out.str();
}

bool restoreRandomState(std::mt19937& random, std::string_view text) {
  if (!isStateText(text)) return false;
  std::istringstream in{std::string(text)};
  std::mt19937 restored;
  in >> restored;
  if (!in) return false;
  random = restored;
  return true;
}

}  // namespace tarn
