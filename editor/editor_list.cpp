#include "editor_list.h"

#include "view/frame.h"
#include "view/renderer.h"

namespace tarn {

int showEditorList(EditorState& editor, const std::vector<std::string>& lines,
                   const ListKeyHandler& onKey) {
  TextScreen& screen = editor.screen;
  // The help's return would lay the board view over the list while it still waits for keys.
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  screen.setColour(15, 1);
  drawBox(screen, 15);
  const ListWindow window{
      .lines = lines, .textColumn = 12, .clearWidth = 59, .drawLine = {}, .beforeScrollRedraw = {}};
  const int top = scrollList(screen, window, onKey);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  refreshScreen(editor.display);
  return top;
}

}  // namespace tarn
