/*
 * Draws the panel's hints, brush sample and note, and rebuilds the frame with the board. It also
 * keeps the callback that redraws a waiting menu, so that the menu can be put back after the help.
 */
#include "editor_status.h"

#include <string>
#include <utility>

#include "view/frame.h"
#include "view/read_line.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int noteRow = 22;
constexpr int noteColumn = 3;
constexpr size_t noteWidth = 77;  // up to the frame's right side

}  // namespace

// The panel's free row, cleared as the panels are drawn, then the note in yellow on blue. A row
// that shows no note and showed none is left as it is.
void writeNote(EditorState& editor) {
  // An emptied note still gets one pass after a shown one, to wipe the row.
  if (editor.note.empty() && !editor.noteShown) return;
  TextScreen& screen = editor.screen;
  // With both colours alike the fill shows as plain blue; its 78 cells cover columns 2 to 79.
  screen.setColour(1, 1);
  screen.setCursor(noteRow, noteColumn - 1);
  screen.writeText(std::string(noteWidth + 1, static_cast<char>(219)));
  screen.setColour(14, 1);
  screen.setCursor(noteRow, noteColumn);
  screen.writeText(std::string_view(editor.note).substr(0, noteWidth));
  screen.setColour(15, 1);
  editor.noteShown = !editor.note.empty();
}

void writeHintLines(TextScreen& screen) {
  for (const HintPlace& hint : hintPlaces) {
    screen.setCursor(hint.row, hint.column);
    screen.writeLine(hint.text);
  }
}

void redrawBrushSample(TextScreen& screen, const Brush& brush) {
  screen.setCursor(16, 70);
  screen.setBackground(0);
  screen.writeLine("   ");
  // The sample sits in the middle of the three blanked cells, 70 to 72.
  screen.setCursor(16, 71);
  screen.setColour(brush.foreground, brush.background);
  screen.writeLine(std::string(1, static_cast<char>(brush.sampleGlyph)));
}

void rewriteStatus(EditorState& editor) {
  redrawBrushSample(editor.screen, editor.brush);
  // The sample leaves the brush's colours set, and writeHintLines sets none itself.
  editor.screen.setColour(15, 1);
  writeHintLines(editor.screen);
  writeNote(editor);
}

void redrawFrameAndBoard(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.setPage(workPage);
  drawFrame(editor.display);
  writeHintLines(screen);
  redrawBoard(editor.display);
}

// Menus nest: a sub-menu puts the outer menu's callback aside and its destructor brings it back,
// so these objects must end in reverse order, as scopes do.
WaitingMenu::WaitingMenu(EditorState& editor, std::function<void()> show)
    : editor_(editor), before_(std::move(editor.showWaiting)) {
  editor_.showWaiting = std::move(show);
}

WaitingMenu::~WaitingMenu() {
  editor_.showWaiting = std::move(before_);
}

void showAfterHelp(EditorState& editor) {
  rewriteStatus(editor);
  // The menu comes last, over the status just rewritten.
  if (editor.showWaiting) editor.showWaiting();
}

std::string readPromptLine(TextScreen& screen, std::string_view prompt) {
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  std::string typed = readLine(screen, prompt);
  // F1 is on afterwards, even if it was off before the call.
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  return typed;
}

}  // namespace tarn
