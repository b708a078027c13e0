// The problems the script check found, shown in the editor's list window after a save.
#pragma once

#include <string>
#include <vector>

#include "editor_state.h"
#include "script_check.h"

namespace tarn {

// Two rows for each problem of a script: "<object> (<slot>), line <n>: <line>", then the problem
// indented; one for a key or door: "key at 12, 5: colour 9 is not a key colour". Each row is
// cut to the window's width.
std::vector<std::string> problemRows(const std::vector<ScriptProblem>& problems);

// The list until Esc or Enter closes it.
void showScriptProblems(EditorState& editor, const std::vector<ScriptProblem>& problems);

}  // namespace tarn
