// The editor's main loop: one command per key, then the status rewrite.
#pragma once

#include "editor_state.h"

namespace tarn {

// Waits for keys and runs their commands until Esc, "q" or an empty save name.
void runEditorLoop(EditorState& editor);

}  // namespace tarn
