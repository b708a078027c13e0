/*
 * Draws a window of text lines and scrolls it one line per key until the caller's handler closes
 * it. The scroll position, top, counts the lines scrolled past; scrollList keeps it and hands it
 * to each drawing, which works out its rows from it afresh.
 */
#include "list_window.h"

#include <algorithm>
#include <optional>

#include "frame.h"
#include "screen/key_table.h"

namespace tarn {

namespace {

constexpr int firstRow = 5;
constexpr int visibleRows = 15;

// The reading row's text: the top line, or blanks when the list has scrolled past its end (or
// the window closed).
void writeReadingRow(TextScreen& screen, const ListWindow& window, int top) {
  if (window.readingRow == 0) return;
  const int count = static_cast<int>(window.lines.size());
  std::string text = top < count ? window.lines[top] : "";
  // Pads or cuts to the full width, so a shorter line leaves nothing of the longer one before it.
  text.resize(statusLineWidth, ' ');
  screen.setCursor(window.readingRow, statusLineColumn);
  screen.writeText(text);
}

void drawList(TextScreen& screen, const ListWindow& window, int top, bool clear) {
  const int count = static_cast<int>(window.lines.size());
  // Rows past the list's end are not written below, so without blanking they would keep their old
  // text.
  if (clear) {
    const std::string blanks(window.clearWidth, ' ');
    for (int row = firstRow; row < firstRow + visibleRows; ++row) {
      screen.setCursor(row, window.textColumn);
      screen.writeText(blanks);
    }
  }
  for (int r = 1; r <= std::min(visibleRows, count); ++r) {
    const int line = top + r;
    if (line > count) break;
    screen.setCursor(r + firstRow - 1, window.textColumn);
    if (window.drawLine) {
      window.drawLine(screen, line);
    } else {
      screen.writeLine(window.lines[line - 1]);
    }
  }
  writeReadingRow(screen, window, top);
}

}  // namespace

void showList(TextScreen& screen, const ListWindow& window) {
  drawList(screen, window, 0, window.clearFirstDrawing);
}

int scrollList(TextScreen& screen, const ListWindow& window, const ListKeyHandler& onKey) {
  const int count = static_cast<int>(window.lines.size());
  int top = 0;
  showList(screen, window);
  for (;;) {
    const std::string key = lowerKey(screen.waitForKey());
    const std::optional<EditingKey> arrow = arrowOfKey(key);
    // A key that is no arrow gives an empty optional, which differs from both and so reaches the
    // handler.
    if (arrow != EditingKey::Up && arrow != EditingKey::Down) {
      if (!onKey(key, top)) continue;
      // Passing count as top selects the blank text.
      writeReadingRow(screen, window, count);
      return top;
    }
    // top may reach count, which scrolls even the last line out of view.
    top = arrow == EditingKey::Up ? std::max(top - 1, 0) : std::min(top + 1, count);
    if (window.beforeScrollRedraw) window.beforeScrollRedraw(screen);
    drawList(screen, window, top, true);
  }
}

}  // namespace tarn
