#include "help_viewer.h"

namespace tarn {

// Placeholders until the help viewer is built.
std::string showHelp(TextScreen&, const std::string&, const std::string&) {
  return "";
}
void onF1(Display&) {}

}  // namespace tarn
