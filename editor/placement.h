// Placing the brush on the cell under the cursor, and picking the brush up from it.
#pragma once

#include "editor_state.h"

namespace tarn {

// Space, and every cursor move in draw mode. Creatures, items and objects are added whatever the
// cell holds; a terrain brush first erases everything standing on the cell.
void placeBrush(EditorState& editor);

// Enter: objects on the cell are edited, then items and creatures there set the brush, in that
// order, so the last match wins; with none of them the cell's terrain does.
void pickUp(EditorState& editor);

// What a terrain placement erases on a cell: every creature, item and object standing there.
void eraseActorsAt(Board& board, int x, int y);

}  // namespace tarn
