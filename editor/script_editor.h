// The script editor of an object brush: up to 150 lines of up to 59 characters in the box.
#pragma once

#include "editor_state.h"

namespace tarn {

constexpr int scriptLineLength = 59;

// Edits lines 1..brush.lineCount of the lineBuffer; Esc closes and keeps every change.
void editScript(EditorState& editor);

}  // namespace tarn
