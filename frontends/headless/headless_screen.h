// A screen with no device: the pages in memory, no keys, no sound, and a clock that moves on to
// every deadline at once, so that waits cost nothing.
#pragma once

#include "screen/paged_screen.h"

namespace tarn {

// Thrown when the program waits for a key, which never comes here.
struct WaitsForAKey {};

class HeadlessScreen : public PagedScreen {
 public:
  HeadlessScreen();
  Micros now() const override { return clock_; }

 protected:
  void fetchInput() override {}
  void waitForInput(Micros deadline) override;

 private:
  Micros clock_ = 0;
};

}  // namespace tarn
