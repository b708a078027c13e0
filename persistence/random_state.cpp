/*
 * Writes the generator's two numbers as text and reads them back; the reading half fills a
 * separate generator and assigns it once both numbers have passed.
 */
#include "random_state.h"

#include <charconv>
#include <cstdint>

namespace tarn {

namespace {

bool takeNumber(std::string_view token, uint64_t& value) {
  const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be digits: "12x" stops at the x, so last falls short.
  return !token.empty() && error == std::errc() && last == token.data() + token.size();
}

}  // namespace

std::string randomStateText(const GameRandom& random) {
  return std::to_string(random.state) + " " + std::to_string(random.increment);
}

bool restoreRandomState(GameRandom& random, std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return false;
  GameRandom restored;
  if (!takeNumber(text.substr(0, blank), restored.state) ||
      !takeNumber(text.substr(blank + 1), restored.increment) || restored.increment % 2 == 0) {
    return false;
  }
  random = restored;
  return true;
}

}  // namespace tarn
