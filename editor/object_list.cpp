#include "object_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "object_editing.h"
#include "placement.h"
#include "screen/frame.h"
#include "screen/list_window.h"
#include "screen/renderer.h"

namespace tarn {

namespace {

std::string padded(long value, size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width - std::min(width, digits.size()), ' ') + digits;
}

std::string listLine(const Board& board, int slot) {
  const BoardObject& object = board.objects[slot];
  std::string name = object.name;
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
int chooseSlot(TextScreen& screen, const Board& board) {
  const std::vector<int> slots = slotsInUse(board);
  std::vector<std::string> lines;
  for (int slot : slots) lines.push_back(listLine(board, slot));
  screen.setColour(15, 1);
  drawBox(screen, 15);
  int chosen = 0;
  const ListWindow window{
      .lines = lines, .textColumn = 12, .clearWidth = 59, .drawLine = {}, .beforeScrollRedraw = {}};
  scrollList(screen, window, [&](const std::string& key, int top) {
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
  editor.display.cursorX = object.x;
  editor.display.cursorY = object.y;
  refreshScreen(editor.display);
  pickUp(editor);
}

}  // namespace

void chooseFromObjectList(EditorState& editor) {
  TextScreen& screen = editor.screen;
  // The help's return would lay the board view over the list while it still waits for keys.
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  const int slot = chooseSlot(screen, editor.board);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  refreshScreen(editor.display);
  if (slot > 0) openObject(editor, slot);
}

}  // namespace tarn
