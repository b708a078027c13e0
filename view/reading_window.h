// The window of text that people open: lines in light green in the brown box, scrolled with Up
// and Down, closed with Enter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"
#include "sound/micros.h"

namespace tarn {

// The window holds lines of at most this many characters.
inline constexpr int readingWindowWidth = 60;

// What may stand in for the player's Enter, and hears how long the window stood: a replay closes
// the window at once (closesAtOnce returns true), a recording keeps its length.
struct WindowWatch {
  std::function<bool()> closesAtOnce;
  std::function<void(Micros)> closedAfter;
};

// The row a window writes its top line on as well: the status line in a game drawn for a screen
// reader, none otherwise.
int readingRowOf(const Display& display);

// Shows the lines and waits for Enter, or for what the watch says; the board is shown again
// afterwards.
void showReadingWindow(Display& display, const std::vector<std::string>& lines,
                       const WindowWatch& watch = {});

}  // namespace tarn
