// The editor's modal list: lines in the list window inside the standard box, over the board view.
#pragma once

#include <string>
#include <vector>

#include "editor_state.h"
#include "view/list_window.h"

namespace tarn {

// White on blue in the box; F1 is off while the list waits for keys and the board view comes
// back when the handler closes it. Returns the number of lines scrolled past at that moment.
int showEditorList(EditorState& editor, const std::vector<std::string>& lines,
                   const ListKeyHandler& onKey);

}  // namespace tarn
