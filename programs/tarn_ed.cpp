// The board editor.
#include "editor/editor.h"
#include "screen/front_end.h"

int main() {
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  tarn::EditorState editor(*screen);
  tarn::runEditorProgram(editor);
  return 0;
}
