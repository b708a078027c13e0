/*
 * F3 repaints frame and board; F4 first flips the scan-line mode held in the settings, and does
 * not write Config.dat itself.
 */
#include "game_menu.h"

#include "screen/frame.h"
#include "screen/renderer.h"

namespace tarn {

// Placeholder until the menu is built.
void onF2(Display&, Settings&) {}

void onF3(Display& display) {
  drawFrame(display);
  redrawBoard(display);
}

void onF4(Display& display, Settings& settings) {
  settings.displayMode = settings.displayMode == 0 ? 1 : 0;
  setDisplayMode(display.screen, settings);
  redrawBoard(display);
  drawFrame(display);
}

}  // namespace tarn
