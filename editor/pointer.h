// The mouse in the editor: a click on a board cell moves the cursor there, a second click on the
// cursor's cell places the brush as space does, a drag paints a stroke (one undo step), the
// right button (or a long press) picks up the cell as Enter does, and a click on a hint line
// runs that hint's key.
#pragma once

#include <string>
#include <string_view>

#include "editor_state.h"
#include "screen/input_event.h"

namespace tarn {

// The board cell of a screen cell, if it is one.
bool boardCellOf(const MouseEvent& event, int& x, int& y);

// The key of the hint "X) ..." that a line written from `first` on shows at the column, or "".
std::string hintKeyAt(std::string_view line, int column, int first = 3);

// The key of the panel's hint under a press, or "".
std::string panelKeyAt(const MouseEvent& event);

// False for an event that changes nothing: a move or release without a press before it. Such an
// event leaves the note and the panel as they are.
bool pointerActs(const EditorState& editor, const MouseEvent& event);

// Acts on an event on the board; returns false for one it has no use for.
bool followPointerOnBoard(EditorState& editor, const MouseEvent& event);

}  // namespace tarn
