/*
 * Builds one line of text per object in use, shows the lines in the list window and opens the
 * object whose line Enter takes. The vector of slots and the vector of lines are filled in the
 * same order, so a row index from the window also picks the slot. Slot 0 stands for no choice,
 * which works because the slots listed start at 1.
 */
#include "object_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor_list.h"
#include "object_editing.h"
#include "placement.h"
#include "view/renderer.h"
#include "world/object_name.h"

namespace tarn {

namespace {

std::string padded(long value, size_t width) {
  std::string digits = std::to_string(value);
  // The min keeps the unsigned subtraction from wrapping: 7 at width 2 becomes a space and "7",
  // while 123 at width 2 is shown whole.
  return std::string(width - std::min(width, digits.size()), ' ') + digits;
}

std::string listLine(const Board& board, int slot) {
  const BoardObject& object = board.objects[slot];
  std::string name = shownObjectName(board, slot);
  name.resize(objectNameLength, ' ');
  const int lines = std::max<int>(object.lineCount, 0);
  return padded(slot, 2) + "  " + name + "  at " + padded(object.x, 2) + ", " +
         padded(object.y, 2) + "   " + static_cast<char>(static_cast<uint8_t>(object.glyph)) +
         "   " + padded(lines, 3) + (lines == 1 ? " line" : " lines");
}

std::vector<int> slotsInUse(const Board& board) {
  std::vector<int> slots;
  for (int slot = 1; slot <= std::clamp<int>(board.objectCount, 0, maxObjects); ++slot) {
    if (objectSlotInUse(board.objects[slot])) slots.push_back(slot);
  }
  return slots;
}

// The slot on the top row when Enter closed the list, 0 after Esc.
int chooseSlot(EditorState& editor) {
  const std::vector<int> slots = slotsInUse(editor.board);
  std::vector<std::string> lines;
  for (int slot : slots) lines.push_back(listLine(editor.board, slot));
  int chosen = 0;
  showEditorList(editor, lines, [&](const std::string& key, int top) {
    // Past the last line, as on an empty list, Enter neither chooses nor closes; Esc still closes.
    const bool onALine = top < static_cast<int>(slots.size());
    if (key == keys::Enter && onALine) chosen = slots[top];
    return key == keys::Esc || (key == keys::Enter && onALine);
  });
  return chosen;
}

// An object off the board (only a hand-made file puts one there) is opened where it stands.
void openObject(EditorState& editor, int slot) {
  const BoardObject& object = editor.board.objects[slot];
  if (!onBoard(object.x, object.y)) {
    editObject(editor, slot);
    return;
  }
  // pickUp finds things by the cursor's cell, so the cursor has to move first.
  editor.display.cursorX = object.x;
  editor.display.cursorY = object.y;
  refreshScreen(editor.display);
  pickUp(editor);
}

}  // namespace

void chooseFromObjectList(EditorState& editor) {
  const int slot = chooseSlot(editor);
  if (slot > 0) openObject(editor, slot);
}

}  // namespace tarn
