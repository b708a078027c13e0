// The block keys: "k" marks a block from the cursor and runs one block command on it, "p" pastes
// the clipboard at the cursor.
#pragma once

#include "editor_state.h"

namespace tarn {

void markBlock(EditorState& editor);
void pasteAtCursor(EditorState& editor);

}  // namespace tarn
