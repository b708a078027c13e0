/*
 * Turns mouse events into cursor moves, placements, strokes and pick-ups on the board, and a press
 * on a hint into that hint's key. followPointerOnBoard sorts the board events: a press fills
 * editor.stroke, the first drag to another cell switches to painting, later drags go on from the
 * last cell, and a release clears the stroke. That shared stroke links the events, so a drag
 * without a press before it paints nothing.
 */
#include "pointer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editing_steps.h"
#include "editor_status.h"
#include "placement.h"
#include "view/renderer.h"

namespace tarn {

namespace {

void moveCursorTo(EditorState& editor, int x, int y) {
  editor.display.cursorX = static_cast<int16_t>(x);
  editor.display.cursorY = static_cast<int16_t>(y);
  refreshScreen(editor.display);
}

// A stroke places the brush on every cell it passes, also those a quick hand skipped.
void paintTo(EditorState& editor, int x, int y) {
  PointerStroke& stroke = editor.stroke;
  // The longer axis sets the step count, so the path has no gaps. From (2,3) to (5,4) it takes 3
  // steps: (3,3), (4,3), (5,4), as the division drops fractions. Counting from 1 leaves out the
  // starting cell, which has its placement already.
  const int steps = std::max(std::abs(x - stroke.lastX), std::abs(y - stroke.lastY));
  for (int i = 1; i <= steps; ++i) {
    const int cx = stroke.lastX + (x - stroke.lastX) * i / steps;
    const int cy = stroke.lastY + (y - stroke.lastY) * i / steps;
    moveCursorTo(editor, cx, cy);
    placeBrush(editor);
  }
  stroke.lastX = x;
  stroke.lastY = y;
}

// The first move of a held button starts the stroke on the pressed cell, in draw mode, whose
// placements skip the full redraws until the stroke ends.
void startStroke(EditorState& editor) {
  PointerStroke& stroke = editor.stroke;
  stroke.painting = true;
  stroke.drawModeBefore = editor.drawMode;
  editor.drawMode = true;
  if (!stroke.placedOnPress) placeBrush(editor);
}

void endStroke(EditorState& editor) {
  PointerStroke& stroke = editor.stroke;
  // A stroke begun in draw mode leaves that mode on; one that switched it on itself must catch up
  // on the skipped redraws and close its step.
  if (stroke.painting && !stroke.drawModeBefore) {
    redrawBoard(editor.display);
    editor.drawMode = false;
    closeStep(editor, strokeStep);
  }
  stroke = PointerStroke{};
}

void press(EditorState& editor, int x, int y) {
  PointerStroke& stroke = editor.stroke;
  // Compared before the move below, which would make every press look like one on the cursor's
  // cell.
  const bool onCursor = x == editor.display.cursorX && y == editor.display.cursorY;
  moveCursorTo(editor, x, y);
  stroke = PointerStroke{true, false, false, onCursor || editor.drawMode, x, y};
  if (stroke.placedOnPress) {
    placeBrush(editor);
    keepStep(editor, "placement");
  }
}

void drag(EditorState& editor, int x, int y) {
  PointerStroke& stroke = editor.stroke;
  if (!stroke.pressed || (x == stroke.lastX && y == stroke.lastY)) return;
  if (!stroke.painting) startStroke(editor);
  paintTo(editor, x, y);
}

}  // namespace

bool boardCellOf(const MouseEvent& event, int& x, int& y) {
  x = event.column - 1;
  y = event.row - 1;
  return onBoard(x, y);
}

// The last hint starting at or left of the column wins: with "S) Save  O) Open" written from
// column 3, the O stands at 12, so column 10 gives "s" and column 12 gives "o".
std::string hintKeyAt(std::string_view line, int column, int first) {
  std::string key;
  for (size_t i = 0; i + 1 < line.size() && first + static_cast<int>(i) <= column; ++i) {
    const bool starts = line[i + 1] == ')' && line[i] != ' ' && (i == 0 || line[i - 1] == ' ');
    if (starts) key = lowerKey(std::string(1, line[i]));
  }
  const bool withinText = column >= first && column < first + static_cast<int>(line.size());
  return withinText ? key : "";
}

std::string panelKeyAt(const MouseEvent& event) {
  if (event.action != MouseAction::Press) return "";
  for (const HintPlace& hint : hintPlaces) {
    if (event.row != hint.row) continue;
    std::string key = hintKeyAt(hint.text, event.column, hint.column);
    if (!key.empty()) return key;
  }
  return "";
}

bool pointerActs(const EditorState& editor, const MouseEvent& event) {
  const bool follows = event.action == MouseAction::Drag || event.action == MouseAction::Release;
  return !follows || editor.stroke.pressed;
}

bool followPointerOnBoard(EditorState& editor, const MouseEvent& event) {
  int x = 0, y = 0;
  const bool onTheBoard = boardCellOf(event, x, y);
  if (event.action == MouseAction::Release) {
    endStroke(editor);
    return true;
  }
  if (event.action == MouseAction::Drag) {
    // The stroke's last cell stays as it is, so a drag that comes back is joined to it by a
    // straight line.
    if (!onTheBoard) return true;
    drag(editor, x, y);
    return true;
  }
  if (!onTheBoard) return false;
  if (event.action == MouseAction::PickUp) {
    endStroke(editor);
    moveCursorTo(editor, x, y);
    pickUp(editor);
    keepStep(editor, "object edit");
    return true;
  }
  press(editor, x, y);
  return true;
}

}  // namespace tarn
