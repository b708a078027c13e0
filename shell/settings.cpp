#include "settings.h"

namespace tarn {

// Placeholders until the settings screen and its file are built.
void readConfig(Settings&, const std::string&) {}
bool writeConfig(const Settings&, const std::string&) {
  return false;
}
void showSettings(TextScreen&, Settings&) {}
void setDisplayMode(TextScreen& screen, const Settings& settings) {
  screen.setScanLines(settings.displayMode == 0 ? 350 : 400);
}

}  // namespace tarn
