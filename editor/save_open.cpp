#include "save_open.h"

#include "editor_status.h"
#include "screen/board_loading.h"
#include "screen/read_line.h"
#include "screen/renderer.h"
#include "world/board_file.h"

namespace tarn {

namespace {

std::string lowerCased(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool isBoardExtension(const std::string& extension) {
  const std::string lower = lowerCased(extension);
  return lower == "tbk" || lower == "tmk";
}

void loadPickedFile(EditorState& editor, const std::string& name) {
  if (name.size() >= 4 && name[name.size() - 4] == '.') {
    editor.screen.setColour(14, 0);
    if (isBoardExtension(name.substr(name.size() - 3))) {
      loadBoardOnScreen(editor.display, name, false);
    }
    return;
  }
  loadBoardOnScreen(editor.display, name + ".tbk", false);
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
  const std::string typed = readLine(screen, "Enter save name: ");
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
  const std::string name = editor.chooseFile(editor.screen);
  if (!name.empty()) loadPickedFile(editor, name);
  finishFileCommand(editor);
  limitBoardName(editor.board);
  redrawBoard(editor.display);
}

}  // namespace tarn
