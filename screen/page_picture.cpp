#include "page_picture.h"

#include <algorithm>
#include <cstring>

namespace tarn {

namespace {

constexpr Micros frameInterval = 1'000'000 / 60;

// Pages are compared as bytes, at every idle point.
static_assert(sizeof(Page) == sizeof(ScreenCell) * (screenRows + 1) * (screenColumns + 1) &&
              sizeof(ScreenCell) == 3);

bool hasBlinkingCharacters(const Page& page) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      if (page[row][column].foreground & 16) return true;
    }
  }
  return false;
}

}  // namespace

// Only what shows: the blink phase of a page without blinking characters, and the cursor's
// place while it is hidden, change nothing.
BlinkState PagePicture::blinkStateAt(const PagedScreen& screen, Micros time,
                                     bool pageBlinks) const {
  BlinkState blink;
  const bool phaseShown = blinkShownAt(time);
  blink.charactersShown = phaseShown || !pageBlinks;
  blink.cursorShown = screen.cursorVisible() && phaseShown;
  if (screen.cursorVisible()) {
    blink.cursorRow = std::clamp(screen.cursorRow(), 1, screenRows);
    blink.cursorColumn = std::clamp(screen.cursorColumn(), 1, screenColumns);
    blink.cursorColour = screen.foreground() & 15;
  }
  return blink;
}

bool PagePicture::update(const PagedScreen& screen, Micros time) {
  const Page& visible = screen.page(screen.visiblePage());
  // Called at every idle point: the page is scanned for blinking characters only when it has
  // changed.
  const bool samePage = valid_ && screen.scanLines() == shownScanLines_ &&
                        std::memcmp(&visible, &shown_, sizeof(Page)) == 0;
  const bool pageBlinks = samePage ? pageBlinks_ : hasBlinkingCharacters(visible);
  const BlinkState blink = blinkStateAt(screen, time, pageBlinks);
  if (samePage && blink == shownBlink_) {
    frameDue_ = forever;
    return false;
  }
  if (valid_ && time < lastFrame_ + frameInterval) {
    frameDue_ = lastFrame_ + frameInterval;
    return false;
  }
  rasterizePage(visible, fonts_.forScanLines(screen.scanLines()), textModeFor(screen.scanLines()),
                blink, frame_);
  shown_ = visible;
  shownScanLines_ = screen.scanLines();
  shownBlink_ = blink;
  valid_ = true;
  pageBlinks_ = pageBlinks;
  lastFrame_ = time;
  frameDue_ = forever;
  ++framesDrawn_;
  return true;
}

Micros PagePicture::nextChange(const PagedScreen& screen, Micros time) const {
  if (pageBlinks_ || screen.cursorVisible()) return std::min(frameDue_, nextBlinkChange(time));
  return frameDue_;
}

}  // namespace tarn
