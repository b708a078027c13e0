#include "save_open.h"

#include <vector>

#include "editing_steps.h"
#include "editor_status.h"
#include "script_check.h"
#include "script_problem_list.h"
#include "shell/file_picker.h"
#include "view/board_loading.h"
#include "view/renderer.h"
#include "world/board_file.h"

namespace tarn {

namespace {

bool isBoardExtension(const std::string& extension) {
  const std::string lower = lowerKey(extension);
  return lower == "tbk" || lower == "tmk";
}

// The same extension rules as the game's Open; a cancelled pick loads nothing. Returns whether a
// file was read: one that cannot be opened, or is refused, leaves the board as it was, and a
// refused one says why in the note.
bool loadPickedFile(EditorState& editor, const std::string& name) {
  if (hasThreeLetterExtension(name)) editor.screen.setColour(14, 0);
  const auto path = boardFileToLoad(name);
  if (!path) return false;
  FileRefusal refusal;
  ReadableFile file = openRegularFile(*path, largestBoardFile, &refusal);
  const bool readable = file.isOpen();
  if (!readable && refusal.why != missingFile) editor.note = *path + " " + refusal.why;
  loadBoardOnScreen(editor.display, std::move(file), false);
  return readable;
}

void finishFileCommand(EditorState& editor) {
  editor.screen.setCursor(16, 3);
  editor.screen.setColour(15, 1);
  editor.screen.writeLine(fileHintLine);
}

}  // namespace

std::string saveFileName(const std::string& typed) {
  const bool hasExtension = typed.size() >= 4 && typed[typed.size() - 4] == '.' &&
                            isBoardExtension(typed.substr(typed.size() - 3));
  return hasExtension ? typed : typed + ".tmk";
}

bool saveCommand(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.setCursor(16, 3);
  screen.setBackground(0);
  const std::string typed = readPromptLine(screen, "Enter save name: ");
  if (typed.empty()) return false;
  const std::string name = saveFileName(typed);
  finishFileCommand(editor);
  closeStep(editor, strokeStep);
  // A failed save leaves the previous file as it was and the board in memory unchanged. The
  // name is the designer's: a link they named is saved through, a file they made read-only kept.
  WriteRefusal refusal;
  const bool saved = saveBoard(editor.board, name, WrittenFile::Chosen, &refusal);
  limitBoardName(editor.board);
  // The save cuts the creature table to 20; that is no step of the designer's.
  acceptBoard(editor.history, editor.board);
  const std::vector<ScriptProblem> problems =
      saved ? checkBoardFile(name) : std::vector<ScriptProblem>{};
  reportSave(editor, name, saved, problems.size());
  if (refusal.reason == WriteRefusal::Reason::ReadOnly) {
    editor.note = "Not saved: " + name + " is read-only";
  }
  redrawBoard(editor.display);
  if (!problems.empty()) {
    writeNote(editor);
    showScriptProblems(editor, problems);
  }
  return true;
}

void reportSave(EditorState& editor, const std::string& name, bool saved, size_t problems) {
  if (saved) noteSaved(editor);
  if (!saved) {
    editor.note = "Not saved: cannot write " + name;
  } else if (problems == 0) {
    editor.note = "Saved";
  } else {
    editor.note = "Saved, " + std::to_string(problems) +
                  (problems == 1 ? " script problem" : " script problems");
  }
}

void openCommand(EditorState& editor) {
  openBoardFile(editor, editor.chooseFile(editor.screen));
}

void openBoardFile(EditorState& editor, const std::string& name) {
  const bool loaded = loadPickedFile(editor, name);
  finishFileCommand(editor);
  limitBoardName(editor.board);
  redrawBoard(editor.display);
  if (loaded) startAfresh(editor);
}

}  // namespace tarn
