#include "save_open.h"

#include "editor_status.h"
#include "screen/board_loading.h"
#include "screen/renderer.h"
#include "shell/file_picker.h"
#include "world/board_file.h"

namespace tarn {

namespace {

bool isBoardExtension(const std::string& extension) {
  const std::string lower = lowerKey(extension);
  return lower == "tbk" || lower == "tmk";
}

// The same extension rules as the game's Open; a cancelled pick loads nothing.
void loadPickedFile(EditorState& editor, const std::string& name) {
  if (hasThreeLetterExtension(name)) editor.screen.setColour(14, 0);
  if (const auto path = boardFileToLoad(name)) loadBoardOnScreen(editor.display, *path, false);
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
  // A failed save leaves the previous file as it was and the board in memory unchanged.
  saveBoard(editor.board, name);
  limitBoardName(editor.board);
  redrawBoard(editor.display);
  return true;
}

void openCommand(EditorState& editor) {
  loadPickedFile(editor, editor.chooseFile(editor.screen));
  finishFileCommand(editor);
  limitBoardName(editor.board);
  redrawBoard(editor.display);
}

}  // namespace tarn
