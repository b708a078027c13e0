// Saving the board under a typed name, and opening a board file chosen in the file picker.
#pragma once

#include <string>
#include <vector>

#include "editor_state.h"
#include "script_check.h"

namespace tarn {

// "s". The name is used as a path as typed, with ".tmk" added unless it ends in ".tbk" or
// ".tmk" (any case). Returns false for an empty name, which ends the editor without saving.
// After a save the scripts of the file are checked, and their problems listed.
bool saveCommand(EditorState& editor);

// What a save says on the panel's note row, with the numbers of script problems and of key or
// door problems the check found after it; a successful save clears the change flag.
void reportSave(EditorState& editor, const std::string& name, bool saved,
                const std::vector<ScriptProblem>& problems);

// "o". A picked name without an extension gets ".tbk"; one with another extension loads
// nothing; an empty one (the picker was left) loads nothing. The screen is redrawn in every case.
// A board read from a file starts a new undo history, with nothing changed.
void openCommand(EditorState& editor);
// Open's load of a name, as if the picker had returned it.
void openBoardFile(EditorState& editor, const std::string& name);

// "n": asks for a room name and starts a new, empty board under it, with a new undo history and
// no file yet; a board with unsaved changes is kept in the recovery file first, as Open keeps it.
void newBoardCommand(EditorState& editor);

// The file name a typed save name is written to.
std::string saveFileName(const std::string& typed);

}  // namespace tarn
