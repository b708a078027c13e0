// Filling a region of the board with the terrain brush.
#pragma once

#include "editor_state.h"

namespace tarn {

// "f": the cells joined to the one under the cursor through sides (not corners) that have its
// kind and colours take the brush's terrain and colours. Creatures, items and objects on them
// stay. With a brush other than terrain nothing happens.
void fillRegion(EditorState& editor);

}  // namespace tarn
