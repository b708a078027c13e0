// The designer's steps of work: what each command changes is one undo step, "u" and "r" take
// steps back and bring them back, and quitting keeps a board with unsaved changes.
#pragma once

#include <string>
#include <string_view>

#include "editor_state.h"

namespace tarn {

inline constexpr std::string_view strokeStep = "draw-mode stroke";

// After a command: what it changed becomes one step, except in draw mode, where the stroke goes
// on until Tab switches it off.
void keepStep(EditorState& editor, std::string_view what);
// Whatever changed since the last step becomes one now, in draw mode too.
void closeStep(EditorState& editor, std::string_view what);
// No steps and nothing changed: after the room name, and after an open.
void startAfresh(EditorState& editor);
// The board as it stands is the one its file holds: after a save.
void noteSaved(EditorState& editor);

// "u" and "r": the board view, the title and the note on the panel say what happened.
void undoCommand(EditorState& editor);
void redoCommand(EditorState& editor);

// The board differs from the file it was last saved to or opened from.
bool hasUnsavedChanges(const EditorState& editor);

// However the editor ends, and before an open or a new board replaces it: a board that differs
// from the one last saved or opened is written to unsaved.tmk in the folder the editor started
// in, or to the next name the editor may write (recovery_file.h), never over a file it did not
// write itself. Returns the line that says which (printed once the screen is given back, or
// shown on the note row), or "" when there was nothing to keep.
std::string keepUnsavedChanges(EditorState& editor);

}  // namespace tarn
