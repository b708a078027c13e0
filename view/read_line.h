// Line input on the text screen: prompt, echo, Backspace, Enter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/text_screen.h"

namespace tarn {

// Returns the typed text without outer blanks, or the text inside double quotes. A comma outside
// quotes writes "Redo from start" on the next row and asks again.
std::string readLine(TextScreen& screen, std::string_view prompt);

// Asks until one number is typed (an empty answer is 0); anything else writes "Redo from start".
// The value is limited to the 16-bit range.
int readNumber(TextScreen& screen, std::string_view prompt);
// The same, for a question about a value a person already has: an empty answer (Enter alone, or
// only blanks) is no value, so that the asker keeps what it had.
std::optional<int> readNumberIfTyped(TextScreen& screen, std::string_view prompt);

}  // namespace tarn
