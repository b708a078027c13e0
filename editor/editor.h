// The editor program: start-up and the key loop.
#pragma once

#include "editor_state.h"

namespace tarn {

// Runs the editor from start-up until the user quits.
void runEditorProgram(EditorState& editor);

}  // namespace tarn
