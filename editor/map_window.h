// "m": the adventure's map of the current folder in the list window; Enter opens the board on
// the top row.
#pragma once

#include "editor_state.h"

namespace tarn {

void showAdventureMap(EditorState& editor);

}  // namespace tarn
