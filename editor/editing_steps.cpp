#include "editing_steps.h"

#include <memory>

#include "editor_status.h"
#include "recovery_file.h"
#include "world/board_file.h"

namespace tarn {

namespace {

// The file a save would write now, the board itself left as it is (a save cuts its creatures).
std::string savedFormOf(const Board& board) {
  auto copy = std::make_unique<Board>(board);
  return boardFileText(*copy);
}

using StepTaker = std::optional<std::string_view> (*)(UndoHistory&, Board&);

// The step may change the title as well as the board. An open stroke is a step of its own first.
void takeStep(EditorState& editor, StepTaker take, std::string_view done, std::string_view none) {
  closeStep(editor, strokeStep);
  const auto what = take(editor.history, editor.board);
  if (!what) {
    editor.note = none;
    return;
  }
  editor.note = std::string(done) + ": " + std::string(*what);
  redrawFrameAndBoard(editor);
}

}  // namespace

void closeStep(EditorState& editor, std::string_view what) {
  recordStep(editor.history, editor.board, what);
}

void keepStep(EditorState& editor, std::string_view what) {
  if (!editor.drawMode) closeStep(editor, what);
}

void startAfresh(EditorState& editor) {
  startHistory(editor.history, editor.board);
  noteSaved(editor);
}

void noteSaved(EditorState& editor) {
  editor.savedText = savedFormOf(editor.board);
}

void undoCommand(EditorState& editor) {
  takeStep(editor, undoStep, "Undone", "Nothing to undo");
}

void redoCommand(EditorState& editor) {
  takeStep(editor, redoStep, "Redone", "Nothing to redo");
}

// Before the room is named there is no board to keep; a board undone back to its file is that
// file, and an older recovery file stays as it is.
bool hasUnsavedChanges(const EditorState& editor) {
  return editor.history.started && savedFormOf(editor.board) != editor.savedText;
}

std::string keepUnsavedChanges(EditorState& editor) {
  closeStep(editor, strokeStep);
  if (!hasUnsavedChanges(editor)) return "";
  const KeptFile kept =
      keepInRecoveryFile(editor.files.folder, boardFileText(editor.board), editor.keptThisRun);
  if (kept.kept) {
    noteSaved(editor);  // kept once: an open that follows has nothing more to keep
    return "Unsaved changes kept in " + kept.name;
  }
  if (kept.allTaken) {
    return "Unsaved changes could not be kept: " + kept.name +
           " and every name before it are taken";
  }
  return "Unsaved changes could not be kept in " + kept.name;
}

}  // namespace tarn
