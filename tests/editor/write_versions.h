// The two versions of each file the kill-during-write tests write, shared by the test and its
// child.
#pragma once

#include <filesystem>

#include "editor/editing_steps.h"
#include "editor/editor_state.h"
#include "shell/settings.h"

namespace tarn::test {

inline Settings settingsVersion(int version) {
  return version == 0 ? Settings{250, 1, 0} : Settings{10000, 0, 1};
}

// Version 0 a small board, version 1 one whose every script is full, kept as unsaved.tmk.
inline void keepBoardVersion(EditorState& editor, const std::filesystem::path& folder,
                             int version) {
  resetBoard(editor.board, Program::Editor);
  startAfresh(editor);
  editor.board.boardName = version == 0 ? "Small" : "Large";
  for (int i = 1; i <= maxObjects && version == 1; ++i) {
    editor.board.objects[i].active = 1;
    editor.board.objects[i].lineCount = maxScriptLines;
    for (int n = 1; n <= maxScriptLines; ++n) {
      editor.board.scriptLines[i][n] = "$" + std::string(200, 'v');
    }
  }
  editor.files = ProgramFiles{folder};
  keepUnsavedChanges(editor);
}

}  // namespace tarn::test
