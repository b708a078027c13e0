#include "script_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "view/frame.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int windowRows = 15;
constexpr int textColumn = 12;
constexpr int lastTextColumn = textColumn + scriptLineLength - 1;
constexpr int maxCursorColumn = scriptLineLength - 1;

struct ScriptWindow {
  // Lines past the script can be shown and typed on (the line after the last one is reached
  // with Down), so the table has room for a window's worth of them.
  std::array<std::string, maxScriptLines + windowRows + 1> lines{};
  int count = 0;
  int top = 0;           // lines above the current line, which stands beside the marker
  int cursorColumn = 0;  // characters left of the character cursor
  bool cursorDue = false;

  std::string& currentLine() { return lines[top + 1]; }
};

void showText(TextScreen& screen, const ScriptWindow& window) {
  const std::string blanks(scriptLineLength, ' ');
  for (int row = 5; row <= 19; ++row) {
    screen.setCursor(row, textColumn);
    screen.writeLine(blanks);
  }
  for (int r = 1; r <= std::min(window.count, windowRows); ++r) {
    screen.setCursor(r + 4, textColumn);
    screen.writeLine(fitToRow(screen, window.lines[window.top + r]));
  }
}

// Rewrites one character of the current line's row in the given colours. The cursor can pass the
// window's right side (typing on a short line raises it); nothing is drawn past the window.
void recolour(TextScreen& screen, int column, int foreground, int background) {
  if (column < textColumn || column > lastTextColumn) return;
  screen.setColour(foreground, background);
  const int character = screen.charAt(5, column);
  screen.setCursor(5, column);
  screen.writeLine(std::string(1, static_cast<char>(character)));
}

void drawCharacterCursor(TextScreen& screen, ScriptWindow& window) {
  window.cursorDue = false;
  const int column = window.cursorColumn + textColumn;
  if (window.cursorColumn > 0) recolour(screen, column - 1, 14, 1);
  if (window.cursorColumn < maxCursorColumn) recolour(screen, column + 1, 14, 1);
  recolour(screen, column, 0, 7);
  screen.setColour(14, 1);
}

void moveUp(TextScreen& screen, ScriptWindow& window) {
  window.top = std::max(window.top - 1, 0);
  showText(screen, window);
  window.cursorDue = true;
}

void moveDown(TextScreen& screen, ScriptWindow& window) {
  window.top = std::min(window.top + 1, window.count);
  showText(screen, window);
  window.cursorDue = true;
}

// Redraws with the current line where it is: one line down and back up.
void stayAndShow(TextScreen& screen, ScriptWindow& window) {
  ++window.top;
  moveUp(screen, window);
}

void openLine(TextScreen& screen, ScriptWindow& window) {
  if (window.count < maxScriptLines) {
    ++window.count;
    for (int line = window.count; line > window.top + 1; --line) {
      window.lines[line] = window.lines[line - 1];
    }
    window.currentLine().clear();
  }
  stayAndShow(screen, window);
}

void eraseLeft(TextScreen& screen, ScriptWindow& window) {
  if (window.cursorColumn > 0) {
    std::string& line = window.currentLine();
    // Left of a cursor beyond the end of the line there is nothing to remove.
    if (window.cursorColumn <= static_cast<int>(line.size()))
      line.erase(window.cursorColumn - 1, 1);
    --window.cursorColumn;
  }
  stayAndShow(screen, window);
}

void insertCharacter(TextScreen& screen, ScriptWindow& window, char character) {
  std::string& line = window.currentLine();
  if (static_cast<int>(line.size()) >= scriptLineLength) return;
  const size_t at = std::min<size_t>(window.cursorColumn, line.size());
  line.insert(at, 1, character);
  ++window.cursorColumn;
  stayAndShow(screen, window);
}

void handleArrow(TextScreen& screen, ScriptWindow& window, char letter) {
  switch (letter) {
    case 'h':
      moveUp(screen, window);
      break;
    case 'm':
      window.cursorColumn = std::min(window.cursorColumn + 1, maxCursorColumn);
      window.cursorDue = true;
      break;
    case 'k':
      window.cursorColumn = std::max(window.cursorColumn - 1, 0);
      window.cursorDue = true;
      break;
    case 'p':
      moveDown(screen, window);
      break;
  }
}

// Returns false when the key closes the editor.
bool handleKey(TextScreen& screen, ScriptWindow& window, const std::string& key) {
  if (key.size() == 2) {
    handleArrow(screen, window, lowerKey(key)[1]);
  } else if (key == "\r") {
    openLine(screen, window);
  } else if (key == "\x1b") {
    return false;
  } else if (key == "\b") {
    eraseLeft(screen, window);
  } else if (key.size() == 1) {
    insertCharacter(screen, window, key[0]);
  }
  return true;
}

}  // namespace

void editScript(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  screen.setColour(15, 1);
  ScriptWindow window;
  window.count = std::clamp<int>(editor.brush.lineCount, 0, maxScriptLines);
  for (int line = 1; line <= window.count; ++line) window.lines[line] = editor.lineBuffer[line];
  screen.setBackground(1);
  drawBox(screen, 15);
  screen.setForeground(14);

  std::string key = keys::Up;  // shows the text at once
  while (handleKey(screen, window, key)) {
    if (window.cursorDue) drawCharacterCursor(screen, window);
    key = screen.waitForKey();
  }

  editor.brush.lineCount = static_cast<int16_t>(window.count);
  for (int line = 1; line <= window.count; ++line) editor.lineBuffer[line] = window.lines[line];
  refreshScreen(editor.display);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
}

}  // namespace tarn
