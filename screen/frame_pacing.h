// At most 60 frames a second, for every front end that draws the page (the terminal, and the
// picture the window and the browser show): a change that comes sooner than a frame interval
// after the last frame waits for the end of that interval, so that a burst of changes costs one
// frame.
#pragma once

#include "paged_screen.h"

namespace tarn {

constexpr Micros frameInterval = 1'000'000 / 60;

class FramePacing {
 public:
  // Whether a frame drawn at this time would come too soon after the last one; when it would,
  // the frame falls due at the end of the interval.
  bool holdsBack(Micros time) {
    if (time >= lastFrame_ + frameInterval) return false;
    due_ = lastFrame_ + frameInterval;
    return true;
  }
  // A frame was drawn at this time, or nothing was left to draw: nothing is due.
  void drawn(Micros time) {
    lastFrame_ = time;
    due_ = forever;
  }
  void nothingToDraw() { due_ = forever; }
  // When the frame held back falls due; forever when none is.
  Micros due() const { return due_; }

 private:
  Micros lastFrame_ = 0;
  Micros due_ = forever;
};

}  // namespace tarn
