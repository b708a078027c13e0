// The one scrolling list window: lines shown on rows 5..19 of the box, scrolled with Up and
// Down; every other key goes to the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/text_screen.h"

namespace tarn {

struct ListWindow {
  const std::vector<std::string>& lines;  // list line n is lines[n - 1]
  int textColumn = 11;
  int clearWidth = 60;
  // Writes list line n (1-based) at the cursor in its own style; plain writeLine when empty.
  std::function<void(TextScreen&, int)> drawLine;
  // Called before every redraw that follows a scroll key.
  std::function<void(TextScreen&)> beforeScrollRedraw;
  // The first drawing blanks the rows first unless this is false.
  bool clearFirstDrawing = true;
  // When not 0, the line on the top row (the one Enter acts on) is written on this row of the
  // screen as well, from the status line's column, for a screen reader that reads there; the
  // row is blanked when the window closes.
  int readingRow = 0;
};

// Gets every non-empty key that is not Up or Down, lower-cased, with the current top; returns
// true to close the window.
using ListKeyHandler = std::function<bool(const std::string& key, int top)>;

// The window's first drawing, as scrollList shows it before it reads a key.
void showList(TextScreen& screen, const ListWindow& window);

// Returns the scroll position (lines scrolled past) when the handler closed the window.
int scrollList(TextScreen& screen, const ListWindow& window, const ListKeyHandler& onKey);

}  // namespace tarn
