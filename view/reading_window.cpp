#include "reading_window.h"

#include "frame.h"
#include "list_window.h"
#include "renderer.h"

namespace tarn {

namespace {

constexpr int boxColour = 6;    // brown
constexpr int textColour = 10;  // light green
constexpr int textColumn = 11;  // over the box's ">" marker

}  // namespace

int readingRowOf(const Display& display) {
  return display.plain ? statusLineRow : 0;
}

void showReadingWindow(Display& display, const std::vector<std::string>& lines,
                       const WindowWatch& watch) {
  TextScreen& screen = display.screen;
  screen.setColour(textColour, 0);
  drawBox(screen, boxColour);
  screen.setForeground(textColour);
  const ListWindow window{lines, textColumn, readingWindowWidth,   {},
                          {},    true,       readingRowOf(display)};
  showList(screen, window);
  if (!watch.closesAtOnce || !watch.closesAtOnce()) {
    const Micros opened = screen.now();
    scrollList(screen, window, [](const std::string& key, int) { return key == keys::Enter; });
    if (watch.closedAfter) watch.closedAfter(screen.now() - opened);
  }

  screen.pollKey();  // a key pressed after Enter is dropped, so it does not reach the game
  refreshScreen(display);
}

}  // namespace tarn
