// The window that sums an adventure up at its end: lines each in a colour of its own, in the
// yellow box, scrolled with Up and Down, closed with Enter.
#pragma once

#include <string>
#include <vector>

#include "screen/text_screen.h"

namespace tarn {

// The window holds lines of at most this many characters.
inline constexpr int summaryWidth = 60;

struct SummaryLines {
  std::vector<std::string> texts;
  std::vector<int> colours;
  void add(std::string text, int colour) {
    texts.push_back(std::move(text));
    colours.push_back(colour);
  }
};

// The box and the window's first drawing.
void showSummaryWindow(TextScreen& screen, const SummaryLines& lines);
// Then the keys, until Enter.
void waitForSummaryClosed(TextScreen& screen, const SummaryLines& lines);

}  // namespace tarn
