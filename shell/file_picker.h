// Choosing a board file from the current folder, walking into subfolders.
#pragma once

#include <string>

#include "screen/text_screen.h"

namespace tarn {

// Returns the chosen file's name; the screen is cleared before it returns.
std::string pickFile(TextScreen& screen);

}  // namespace tarn
