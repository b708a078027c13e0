#include "file_picker.h"

namespace tarn {

// Placeholder until the picker is built.
std::string pickFile(TextScreen& screen) {
  screen.clearScreen();
  return "";
}

}  // namespace tarn
