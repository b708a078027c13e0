// The random generator's state as text, so a saved game goes on drawing the numbers it would
// have drawn. Whatever the generator, these two functions are all a save needs of it.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tarn {

std::string randomStateText(const std::mt19937& random);

// Returns false, leaving the generator as it was, for text that is no state of it.
bool restoreRandomState(std::mt19937& random, std::string_view text);

}  // namespace tarn
