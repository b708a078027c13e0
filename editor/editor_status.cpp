#include "editor_status.h"

#include <string>

#include "screen/read_line.h"

namespace tarn {

void writeHintLines(TextScreen& screen) {
  for (auto [row, text] : {std::pair{16, hintLine1}, {17, hintLine2}, {21, hintLine3}}) {
    screen.setCursor(row, 3);
    screen.writeLine(text);
  }
}

void redrawBrushSample(TextScreen& screen, const Brush& brush) {
  screen.setCursor(16, 70);
  screen.setBackground(0);
  screen.writeLine("   ");
  screen.setCursor(16, 71);
  screen.setColour(brush.foreground, brush.background);
  screen.writeLine(std::string(1, static_cast<char>(brush.sampleGlyph)));
}

void rewriteStatus(EditorState& editor) {
  redrawBrushSample(editor.screen, editor.brush);
  editor.screen.setColour(15, 1);
  writeHintLines(editor.screen);
}

std::string readPromptLine(TextScreen& screen, std::string_view prompt) {
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  std::string typed = readLine(screen, prompt);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  return typed;
}

}  // namespace tarn
