// The list of the board's objects, to find one and open it.
#pragma once

#include "editor_state.h"

namespace tarn {

// "j": the objects in use, one line each (slot, name, position, character, number of lines), in
// the list window. Enter on the top row's object puts the cursor on it and opens it as Enter on
// its cell does; Esc closes the list.
void chooseFromObjectList(EditorState& editor);

}  // namespace tarn
