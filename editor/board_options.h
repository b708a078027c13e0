// The board options: the title and the player's start values that the board file stores.
#pragma once

#include "editor_state.h"

namespace tarn {

// "\": a box lists the title, health, maximum health, ammunition, score and the keys held at the
// start; each one's first letter asks for it with the line input, and the value is kept within
// the limits the game applies. Enter or Esc closes the box.
void editBoardOptions(EditorState& editor);

}  // namespace tarn
