// The window of text that people open: lines in light green in the brown box, scrolled with Up
// and Down, closed with Enter.
#pragma once

#include <string>
#include <vector>

#include "display.h"

namespace tarn {

// The window holds lines of at most this many characters.
inline constexpr int readingWindowWidth = 60;

// Shows the lines and waits for Enter; the board is shown again afterwards.
void showReadingWindow(Display& display, const std::vector<std::string>& lines);

}  // namespace tarn
