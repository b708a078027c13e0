#include "try_board.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "editing_steps.h"
#include "editor.h"
#include "editor_status.h"
#include "world/board_file.h"
#include "world/file_writing.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// Beside the board's file, where its links lead; a board never saved goes in the current folder,
// where the picker last was.
fs::path folderOfBoard(const EditorState& editor) {
  std::error_code ignored;
  if (!editor.boardFile.empty()) return editor.boardFile.parent_path();
  return fs::current_path(ignored);
}

// The board as it stands, with the player's start at the cursor.
std::string copyToTry(const EditorState& editor) {
  auto copy = std::make_unique<Board>(editor.board);
  copy->player.x = editor.display.cursorX;
  copy->player.y = editor.display.cursorY;
  return boardFileText(*copy);
}

// The game runs in the folder the editor started in, with its settings and help; the editor's
// own current folder (the picker's) is given back after.
std::string playInStartFolder(EditorState& editor, const fs::path& scratch) {
  std::error_code ignored;
  const fs::path here = fs::current_path(ignored);
  fs::current_path(editor.files.folder, ignored);
  struct Back {
    const fs::path& folder;
    ~Back() {
      std::error_code ignoredToo;
      fs::current_path(folder, ignoredToo);
    }
  } back{here};
  return editor.playBoard(scratch);
}

// The game's menu choice "Editor" leaves the hand-over file for a launcher; a tried board is
// already on its way back to the editor.
void removeNewHandOver(const EditorState& editor, bool wasThere) {
  std::error_code ignored;
  if (!wasThere) fs::remove(editor.files.handOver(), ignored);
}

std::string place(const EditorState& editor) {
  return std::to_string(editor.display.cursorX) + ", " + std::to_string(editor.display.cursorY);
}

}  // namespace

void restoreEditingScreen(EditorState& editor) {
  editor.screen.setScanLines(350);
  armEditorKeys(editor);
  redrawFrameAndBoard(editor);
  rewriteStatus(editor);
}

void tryBoardAtCursor(EditorState& editor) {
  closeStep(editor, strokeStep);
  if (!editor.playBoard) {
    editor.note = "The game cannot be started from here";
    return;
  }
  // Beside the board, where its links lead; removed however the game ends, and by the next
  // write in the folder if the editor is killed meanwhile.
  const ScratchFile scratch(folderOfBoard(editor).string(), copyToTry(editor), ".tbk");
  if (!scratch.written()) {
    editor.note = "Not tried: a copy cannot be written beside the board";
    return;
  }
  std::error_code ignored;
  const bool handOverThere = fs::exists(editor.files.handOver(), ignored);
  std::string why;
  try {
    why = playInStartFolder(editor, scratch.path());
  } catch (...) {
    removeNewHandOver(editor, handOverThere);
    throw;
  }
  removeNewHandOver(editor, handOverThere);
  restoreEditingScreen(editor);
  editor.note = why.empty() ? "Back from the game, tried at " + place(editor) : "Not tried: " + why;
}

}  // namespace tarn
