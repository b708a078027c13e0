// The board editor.
#include "editor/editor.h"
#include "screen/front_end.h"

int main() {
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  // Ctrl-C, a termination signal or a closed terminal: unwind, so the screen is given back.
  try {
    tarn::EditorState editor(*screen);
    tarn::runEditorProgram(editor);
  } catch (const tarn::ScreenClosed& closed) {
    return 128 + closed.signal;
  }
  return 0;
}
