#include "script_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/key_table.h"
#include "shell/help_viewer.h"
#include "view/frame.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int windowRows = 15;
constexpr int textColumn = 12;
constexpr int lastTextColumn = textColumn + scriptLineLength - 1;
constexpr int maxCursorColumn = scriptLineLength - 1;
// The help topic of the script commands, which F1 opens from here.
constexpr std::string_view scriptsTopic = "Scripts";
// The keys the editor adds to the ones the box always had, on the panel's free row below it.
constexpr std::string_view scriptKeysHint =
    "F1) Script commands   Home, End   Del) Delete the line   Esc) Done";

struct ScriptWindow {
  // Lines past the script can be shown and typed on (the line after the last one is reached
  // with Down), so the table has room for a window's worth of them.
  std::array<std::string, maxScriptLines + windowRows + 1> lines{};
  int count = 0;
  int top = 0;           // lines above the current line, which stands beside the marker
  int cursorColumn = 0;  // characters left of the character cursor
  bool cursorDue = false;

  std::string& currentLine() { return lines[top + 1]; }
  int currentLength() { return static_cast<int>(currentLine().size()); }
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

// On another line the cursor stands no further right than that line's end, so that Backspace
// and typing act where it is shown.
void keepCursorInLine(ScriptWindow& window) {
  window.cursorColumn = std::min(window.cursorColumn, window.currentLength());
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
  // Right can take the cursor past a short line's end; the character goes to the end, and the
  // cursor follows it there.
  window.cursorColumn = static_cast<int>(at) + 1;
  stayAndShow(screen, window);
}

// The line goes and the ones below it move up; the line past the last one is only emptied.
void deleteLine(TextScreen& screen, ScriptWindow& window) {
  const int line = window.top + 1;
  if (line <= window.count) {
    for (int n = line; n < window.count; ++n) window.lines[n] = window.lines[n + 1];
    window.lines[window.count].clear();
    --window.count;
    window.top = std::min(window.top, window.count);
  } else {
    window.currentLine().clear();
  }
  keepCursorInLine(window);
  stayAndShow(screen, window);
}

void moveToLineEnd(ScriptWindow& window, bool end) {
  window.cursorColumn = end ? std::min(window.currentLength(), maxCursorColumn) : 0;
  window.cursorDue = true;
}

void handleArrow(TextScreen& screen, ScriptWindow& window, EditingKey arrow) {
  switch (arrow) {
    case EditingKey::Up:
      moveUp(screen, window);
      keepCursorInLine(window);
      break;
    case EditingKey::Right:
      window.cursorColumn = std::min(window.cursorColumn + 1, maxCursorColumn);
      window.cursorDue = true;
      break;
    case EditingKey::Left:
      window.cursorColumn = std::max(window.cursorColumn - 1, 0);
      window.cursorDue = true;
      break;
    case EditingKey::Down:
      moveDown(screen, window);
      keepCursorInLine(window);
      break;
    default:
      break;
  }
}

void drawScriptWindow(TextScreen& screen, ScriptWindow& window) {
  screen.setColour(15, 1);
  screen.setBackground(1);
  drawBox(screen, 15);
  screen.setColour(14, 1);
  screen.setCursor(22, 3);
  screen.writeText(scriptKeysHint);
  showText(screen, window);
  window.cursorDue = true;
}

// The help of the script commands in the same box; the script comes back at the same line.
void showScriptHelp(TextScreen& screen, ScriptWindow& window, const std::string& helpFile) {
  std::string topic(scriptsTopic);
  while (!topic.empty()) topic = showHelp(screen, topic, helpFile);
  drawScriptWindow(screen, window);
}

// The extended keys the box adds: Home, End, Delete and F1.
bool handleAddedKey(TextScreen& screen, ScriptWindow& window, const std::string& key,
                    const std::string& helpFile) {
  if (key == keys::Home || key == keys::End) {
    moveToLineEnd(window, key == keys::End);
  } else if (key == keys::Delete) {
    deleteLine(screen, window);
  } else if (key == keys::F1) {
    showScriptHelp(screen, window, helpFile);
  } else {
    return false;
  }
  return true;
}

// Returns false when the key closes the editor.
bool handleKey(TextScreen& screen, ScriptWindow& window, const std::string& key,
               const std::string& helpFile) {
  if (handleAddedKey(screen, window, key, helpFile)) return true;
  if (const std::optional<EditingKey> arrow = arrowOfKey(key)) {
    handleArrow(screen, window, *arrow);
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

// What was typed on the line past the last one is kept as a line of the script, as it was seen.
void keepLinePastTheLast(ScriptWindow& window) {
  if (window.count < maxScriptLines && !window.lines[window.count + 1].empty()) ++window.count;
}

}  // namespace

void editScript(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  screen.setColour(15, 1);
  ScriptWindow window;
  window.count = std::clamp<int>(editor.brush.lineCount, 0, maxScriptLines);
  for (int line = 1; line <= window.count; ++line) window.lines[line] = editor.lineBuffer[line];
  drawScriptWindow(screen, window);

  const std::string helpFile = editor.files.help();
  std::string key = keys::Up;  // shows the text at once
  while (handleKey(screen, window, key, helpFile)) {
    if (window.cursorDue) drawCharacterCursor(screen, window);
    key = screen.waitForKey();
  }
  keepLinePastTheLast(window);

  editor.brush.lineCount = static_cast<int16_t>(window.count);
  for (int line = 1; line <= window.count; ++line) editor.lineBuffer[line] = window.lines[line];
  refreshScreen(editor.display);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
}

}  // namespace tarn
