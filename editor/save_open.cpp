#include "save_open.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "counted.h"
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

std::string fileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::filesystem::path absoluteOf(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored);
}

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
  // The board about to be replaced is kept first, as quitting keeps it.
  if (readable) {
    editor.note = keepUnsavedChanges(editor);
    editor.display.fileName = fileNameOf(*path);
    editor.boardFile = absoluteOf(*path);
  }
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
  reportSave(editor, name, saved, problems);
  if (refusal.reason == WriteRefusal::Reason::ReadOnly) {
    editor.note = "Not saved: " + name + " is read-only";
  }
  if (saved) {
    editor.display.fileName = fileNameOf(name);
    editor.boardFile = absoluteOf(name);
  }
  redrawFrameAndBoard(editor);
  if (!problems.empty()) {
    writeNote(editor);
    showScriptProblems(editor, problems);
  }
  return true;
}

void reportSave(EditorState& editor, const std::string& name, bool saved,
                const std::vector<ScriptProblem>& problems) {
  if (!saved) {
    editor.note = "Not saved: cannot write " + name;
    return;
  }
  noteSaved(editor);
  const auto items = static_cast<size_t>(std::count_if(
      problems.begin(), problems.end(), [](const ScriptProblem& p) { return !p.place.empty(); }));
  const size_t scripts = problems.size() - items;
  editor.note = "Saved";
  if (scripts > 0) editor.note += ", " + counted(scripts, "script problem", "script problems");
  if (items > 0) {
    editor.note += ", " + counted(items, "key or door problem", "key or door problems");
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

// A new board replaces the one in memory as an open does: its changes are kept first. The room's
// name is asked for as at the start, over hint line 1, and the brush and draw mode stay.
void newBoardCommand(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.setColour(15, 1);
  screen.setCursor(16, 2);
  screen.writeText(std::string(78, ' '));
  screen.setCursor(16, 3);
  const std::string name = readPromptLine(screen, "Enter Name for room: ");
  const std::string kept = keepUnsavedChanges(editor);
  resetBoard(editor.board, Program::Editor);
  editor.board.boardName = name;
  limitBoardName(editor.board);
  editor.display.fileName.clear();
  editor.boardFile.clear();
  editor.display.cursorX = 39;
  editor.display.cursorY = 7;
  redrawFrameAndBoard(editor);
  startAfresh(editor);
  editor.note = kept;
}

}  // namespace tarn
