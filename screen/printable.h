// Text from outside the program (a variable, a file name) as it may be shown on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn {

// Control and non-ASCII bytes become "?", so nothing can act as a control sequence; only the
// first `most` characters are kept.
std::string printableText(std::string_view text, size_t most);

}  // namespace tarn
