// The arrows on the editor's board: each moves the cursor one cell, never off the board.
#pragma once

#include <string>

#include "view/display.h"

namespace tarn {

// Moves the cursor toward the arrow a key stands for (screen/key_table.h: lowered or not, or its
// Alt+F key); at the board's edge it stays. False for a key that is no arrow.
bool stepCursor(Display& display, const std::string& key);

}  // namespace tarn
