// "g": the board as it stands, tried in the game with the player at the cursor. The game plays a
// scratch copy beside the board's file (so that its "#board" lines find their boards), keeps
// nothing, and ends with the menu's Exit or Esc; the editor then comes back on the board as it
// was, with its undo history.
#pragma once

#include "editor_state.h"

namespace tarn {

void tryBoardAtCursor(EditorState& editor);

// The editing screen drawn anew after another program had the screen: the scan lines, the
// function keys (only F1, the editor's help), the pointer, the frame, the board and the panel.
void restoreEditingScreen(EditorState& editor);

}  // namespace tarn
