/*
 * Draws a boxed list, then passes keys to it until Enter; both steps build the same window from
 * the lines, and only the first draws the box.
 */
#include "summary_window.h"

#include "frame.h"
#include "list_window.h"

namespace tarn {

namespace {

constexpr int boxColour = 14;  // yellow
constexpr int textColumn = 11;

ListWindow windowOf(const SummaryLines& lines) {
  return {lines.texts,
          textColumn,
          summaryWidth,
          [&lines](TextScreen& screen, int n) {
            // Rows count from 1 and the vectors from 0, so n = 1 takes entry 0 of both.
            screen.setForeground(lines.colours[n - 1]);
            screen.writeLine(lines.texts[n - 1].substr(0, summaryWidth));
          },
          {},
          true};
}

}  // namespace

void showSummaryWindow(TextScreen& screen, const SummaryLines& lines) {
  screen.setColour(boxColour, 0);
  drawBox(screen, boxColour);
  showList(screen, windowOf(lines));
}

void waitForSummaryClosed(TextScreen& screen, const SummaryLines& lines) {
  scrollList(screen, windowOf(lines),
             [](const std::string& key, int) { return key == keys::Enter; });
}

}  // namespace tarn
