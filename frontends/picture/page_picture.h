// The visible page as the picture of a front end that shows pixels (the window, the browser's
// canvas): drawn again only when what shows has changed (the page, the scan-line mode, the blink
// phase of a page with blinking characters, the text cursor), only in the cells where it has, and
// at most 60 times a second, so that a burst of changes costs one frame.
#pragma once

#include <cstdint>

#include "raster.h"
#include "screen/frame_pacing.h"
#include "screen/paged_screen.h"
#include "text_fonts.h"

namespace tarn {

// What of a screen its picture shows: the visible page, the scan-line mode and the text cursor.
struct PictureSource {
  const Page* page = nullptr;
  int scanLines = 400;
  bool cursorVisible = false;
  int cursorRow = 1;
  int cursorColumn = 1;
  int cursorColour = 7;  // the text colour, whose low four bits the cursor is drawn in
};
PictureSource pictureSourceOf(const PagedScreen& screen);

class PagePicture {
 public:
  explicit PagePicture(const TextFonts& fonts) : fonts_(fonts) {}

  // Draws the screen's visible page into the frame when something that shows has changed and
  // the last frame is old enough; true when it did, and the front end is to show the frame.
  bool update(const PictureSource& screen, Micros time);
  bool update(const PagedScreen& screen, Micros time) {
    return update(pictureSourceOf(screen), time);
  }
  // When update will next have something to draw though nothing else happens: the end of the
  // frame interval a change waits for, or the next blink where something blinks; else forever.
  Micros nextChange(const PictureSource& screen, Micros time) const;
  Micros nextChange(const PagedScreen& screen, Micros time) const {
    return nextChange(pictureSourceOf(screen), time);
  }
  // Whether a frame is shown and blinks (its characters or the cursor), and at this time the
  // blink is still in the phase shown: a front end may hold changes back until the phase turns
  // (nextChange), to draw them in the blink's frame.
  bool waitsForBlink(const PictureSource& screen, Micros time) const;
  bool waitsForBlink(const PagedScreen& screen, Micros time) const {
    return waitsForBlink(pictureSourceOf(screen), time);
  }
  // The frame is to be drawn again at the next update (the surface it went to was lost).
  void invalidate() { valid_ = false; }

  const PixelFrame& frame() const { return frame_; }
  // Where the last update drew, in the frame's pixels.
  PixelRect drawn() const { return drawn_; }
  int64_t framesDrawn() const { return framesDrawn_; }

 private:
  BlinkState blinkStateAt(const PictureSource& screen, Micros time, bool pageBlinks) const;
  CellRect changedCells(const Page& visible, const BlinkState& blink) const;

  TextFonts fonts_;
  PixelFrame frame_;
  Page shown_{};
  int shownScanLines_ = 0;
  BlinkState shownBlink_;
  bool shownPhase_ = true;  // blinkShownAt the time of the frame shown
  bool valid_ = false;
  bool pageBlinks_ = false;  // the page shown has blinking characters
  FramePacing pacing_;
  PixelRect drawn_;
  int64_t framesDrawn_ = 0;
};

}  // namespace tarn
