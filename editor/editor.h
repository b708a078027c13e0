// The editor program: start-up, the room-name prompt and the key loop.
#pragma once

#include <string>

#include "editor_state.h"

namespace tarn {

struct EditorEnding {
  int status = 0;        // the program's exit status: 128 + the signal when one ended it
  std::string farewell;  // printed once the screen is given back, when not empty
};

// The whole run: the program until it quits or the screen is closed from outside (Ctrl-C, a
// termination signal, a closed terminal), then unsaved changes are kept in the recovery file.
EditorEnding runEditorSession(EditorState& editor);

// The editor's handlers of the function keys and the pointer, on the screen as the editor wants
// them: only F1 trapped, with the help behind it.
void armEditorKeys(EditorState& editor);

// Runs the editor from start-up until the user quits.
void runEditorProgram(EditorState& editor);

// Asks for the room name, sets up the editing screen and the brush, then runs the key loop until
// Esc, "q" or an empty save name.
void runEditor(EditorState& editor);

}  // namespace tarn
