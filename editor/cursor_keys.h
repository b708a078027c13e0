// The arrows on the editor's board and tables: each moves one cell, never off the edge.
#pragma once

#include <optional>
#include <string>

#include "view/display.h"

namespace tarn {

// One cell's step: across (dx) or down (dy).
struct ArrowStep {
  int dx = 0;
  int dy = 0;
};

// The step of the arrow a key stands for (screen/key_table.h: lowered or not, or its Alt+F
// key); nothing for a key that is no arrow.
std::optional<ArrowStep> arrowStepOf(const std::string& key);

// Moves the cursor toward the arrow a key stands for; at the board's edge it stays. False for a
// key that is no arrow.
bool stepCursor(Display& display, const std::string& key);

}  // namespace tarn
