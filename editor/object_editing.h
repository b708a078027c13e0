// Scripted objects: a new object brush, and editing an object that stands on the board.
#pragma once

#include "editor_state.h"

namespace tarn {

// "o" in the player and object sub-menu: glyph and script of a fresh object brush. Nothing is
// written to the board until the brush is placed.
void makeObjectBrush(EditorState& editor);

// Enter on an object: its glyph and script are edited in place, and the brush becomes a copy of
// it.
void editObject(EditorState& editor, int slot);

}  // namespace tarn
