#include "page_picture.h"

#include <algorithm>
#include <cstring>

namespace tarn {

namespace {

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

PictureSource pictureSourceOf(const PagedScreen& screen) {
  return {&screen.page(screen.visiblePage()),
          screen.scanLines(),
          screen.cursorVisible(),
          screen.cursorRow(),
          screen.cursorColumn(),
          screen.foreground()};
}

// Only what shows: the blink phase of a page without blinking characters, and the cursor's
// place while it is hidden, change nothing.
BlinkState PagePicture::blinkStateAt(const PictureSource& screen, Micros time,
                                     bool pageBlinks) const {
  BlinkState blink;
  const bool phaseShown = blinkShownAt(time);
  blink.charactersShown = phaseShown || !pageBlinks;
  blink.cursorShown = screen.cursorVisible && phaseShown;
  if (screen.cursorVisible) {
    blink.cursorRow = std::clamp(screen.cursorRow, 1, screenRows);
    blink.cursorColumn = std::clamp(screen.cursorColumn, 1, screenColumns);
    blink.cursorColour = screen.cursorColour & 15;
  }
  return blink;
}

// The cells that look different from the frame: changed ones, blinking ones when the phase has
// changed, and where the cursor was and is when it has changed.
CellRect PagePicture::changedCells(const Page& visible, const BlinkState& blink) const {
  CellRect cells;
  const bool phaseChanged = blink.charactersShown != shownBlink_.charactersShown;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const ScreenCell& cell = visible[row][column];
      if (cell != shown_[row][column] || (phaseChanged && (cell.foreground & 16))) {
        cells.add(row, column);
      }
    }
  }
  const bool cursorChanged = blink.cursorShown != shownBlink_.cursorShown ||
                             blink.cursorRow != shownBlink_.cursorRow ||
                             blink.cursorColumn != shownBlink_.cursorColumn ||
                             blink.cursorColour != shownBlink_.cursorColour;
  if (cursorChanged) {
    if (shownBlink_.cursorShown) cells.add(shownBlink_.cursorRow, shownBlink_.cursorColumn);
    if (blink.cursorShown) cells.add(blink.cursorRow, blink.cursorColumn);
  }
  return cells;
}

bool PagePicture::update(const PictureSource& screen, Micros time) {
  const Page& visible = *screen.page;
  // Called at every idle point: the page is scanned for blinking characters only when it has
  // changed.
  const bool samePage = valid_ && screen.scanLines == shownScanLines_ &&
                        std::memcmp(&visible, &shown_, sizeof(Page)) == 0;
  const bool pageBlinks = samePage ? pageBlinks_ : hasBlinkingCharacters(visible);
  const BlinkState blink = blinkStateAt(screen, time, pageBlinks);
  if (samePage && blink == shownBlink_) {
    pacing_.nothingToDraw();
    return false;
  }
  if (valid_ && pacing_.holdsBack(time)) return false;
  const TextMode mode = textModeFor(screen.scanLines);
  const GlyphSet& glyphs = fonts_.forScanLines(screen.scanLines);
  if (!valid_ || screen.scanLines != shownScanLines_) {
    rasterizePage(visible, glyphs, mode, blink, frame_);
    drawn_ = wholePage.pixels(mode);
  } else {
    const CellRect cells = changedCells(visible, blink);
    rasterizeCells(visible, glyphs, mode, blink, cells, frame_);
    drawn_ = cells.pixels(mode);
  }
  shown_ = visible;
  shownScanLines_ = screen.scanLines;
  shownBlink_ = blink;
  shownPhase_ = blinkShownAt(time);
  valid_ = true;
  pageBlinks_ = pageBlinks;
  pacing_.drawn(time);
  ++framesDrawn_;
  return true;
}

bool PagePicture::waitsForBlink(const PictureSource& screen, Micros time) const {
  if (!valid_ || !(pageBlinks_ || screen.cursorVisible)) return false;
  return blinkShownAt(time) == shownPhase_;
}

Micros PagePicture::nextChange(const PictureSource& screen, Micros time) const {
  if (pageBlinks_ || screen.cursorVisible) return std::min(pacing_.due(), nextBlinkChange(time));
  return pacing_.due();
}

}  // namespace tarn
