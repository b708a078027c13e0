// Choosing the brush: the type menu with its sub-menus, and the two colour keys.
#pragma once

#include "editor_state.h"

namespace tarn {

// The type menu ("t"). Its "3" sub-menu may also move the player start or make a new object
// brush.
void chooseBrush(EditorState& editor);

// "c" and "b": the next colour of 0..15, with the brush sample redrawn at once.
void nextForeground(EditorState& editor);
void nextBackground(EditorState& editor);

}  // namespace tarn
