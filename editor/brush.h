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

// What the note row says of the brush's colours after a change: a key or door colour the game
// never honours, a foreground that looks like its background, colours a pick-up brought, or a
// key or door brush's key colour; nothing otherwise.
void noteBrushColours(EditorState& editor, bool pickedUp);

}  // namespace tarn
