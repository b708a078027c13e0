// The editor program: start-up, the room-name prompt and the key loop.
#pragma once

#include "editor_state.h"

namespace tarn {

// Runs the editor from start-up until the user quits.
void runEditorProgram(EditorState& editor);

// Asks for the room name, sets up the editing screen and the brush, then runs the key loop until
// Esc, "q" or an empty save name.
void runEditor(EditorState& editor);

}  // namespace tarn
