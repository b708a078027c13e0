/*
 * Time passes only in waitForInput, where max keeps a deadline already past from turning the clock
 * back.
 */
#include "headless_screen.h"

#include <algorithm>
#include <memory>

namespace tarn {

HeadlessScreen::HeadlessScreen() : PagedScreen(std::make_unique<SilentSpeaker>()) {}

void HeadlessScreen::waitForInput(Micros deadline) {
  if (deadline == forever) throw WaitsForAKey{};
  clock_ = std::max(clock_, deadline);
}

}  // namespace tarn
