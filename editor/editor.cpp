#include "editor.h"

namespace tarn {

// Placeholder until the editor is built.
void runEditorProgram(EditorState&) {}

}  // namespace tarn
