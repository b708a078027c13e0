/*
 * Builds or edits a scripted object in two steps, glyph picker then script editor, which hand
 * their results over in the brush and the shared lineBuffer. A new object stays in the brush
 * alone, while an existing one is copied into it, edited and copied back.
 */
#include "object_editing.h"

#include <algorithm>

#include "glyph_picker.h"
#include "script_editor.h"
#include "view/renderer.h"

namespace tarn {

namespace {

std::string objectName(std::string name) {
  name.resize(objectNameLength, ' ');
  return name;
}

}  // namespace

void makeObjectBrush(EditorState& editor) {
  Brush& brush = editor.brush;
  brush.target = BrushTarget::Object;
  brush.code = 1;
  brush.objectName = objectName("noname");
  brush.lineCount = 1;
  brush.sampleGlyph = 1;
  editor.lineBuffer[1] = "@noname";
  pickGlyph(editor);
  brush.sampleGlyph = static_cast<uint8_t>(brush.code);
  editScript(editor);
}

void editObject(EditorState& editor, int slot) {
  BoardObject& object = editor.board.objects[slot];
  auto& script = editor.board.scriptLines[slot];
  Brush& brush = editor.brush;
  brush.target = BrushTarget::Object;
  brush.foreground = object.foreground;
  brush.background = object.background;
  brush.code = object.glyph;
  brush.objectName = objectName(object.name);
  // A file may hold a negative count: such an object has no lines.
  brush.lineCount = static_cast<int16_t>(std::clamp<int>(object.lineCount, 0, maxScriptLines));
  pickGlyph(editor);
  // The picker leaves its choice in brush.code, so the object and the sample can only be updated
  // after it returns.
  object.glyph = brush.code;
  brush.sampleGlyph = static_cast<uint8_t>(brush.code);
  for (int line = 1; line <= brush.lineCount; ++line) editor.lineBuffer[line] = script[line];
  editScript(editor);
  object.lineCount = brush.lineCount;
  for (int line = 1; line <= brush.lineCount; ++line) script[line] = editor.lineBuffer[line];
  redrawBoard(editor.display);
}

}  // namespace tarn
