// The character picker: a 16 x 16 table of the character set at the right of the screen.
#pragma once

#include "editor_state.h"

namespace tarn {

// Starts on the brush's code and leaves the chosen character's code there. The code is read back
// from the screen, so the placeholder cells give 219 and the last cell 255. Only Enter closes it.
void pickGlyph(EditorState& editor);

// The table cell 1..256 the highlight starts on for a glyph code. A code outside 1..256 starts on
// the cell of the character the board draws for it (its low byte), with 0 on the last cell.
int startCellOfCode(int code);

}  // namespace tarn
