// The board editor.
#include <iostream>

#include "editor/editor.h"
#include "frontends/front_end.h"

int main() {
  tarn::EditorEnding ending;
  {
    auto screen = tarn::openFrontEnd();
    if (!screen) return 1;
    tarn::EditorState editor(*screen);
    ending = tarn::runEditorSession(editor);
  }
  // The screen is given back by now, so the line stays on the terminal.
  if (!ending.farewell.empty()) std::cout << ending.farewell << std::endl;
  return ending.status;
}
