/*
 * Runs the marking of a block as a small loop of its own: draw the block, wait for a key or the
 * pointer, then move the cursor, leave, or carry out a command. The block always spans the fixed
 * starting cell and the display's cursor, so moving the cursor is what resizes it. Keys and
 * presses on the menu row are both reduced to a key name, and one function maps that name to an
 * operation. Commands leave their outcome in the editor's note.
 */
#include "block_commands.h"

#include <string>

#include "block.h"
#include "cursor_keys.h"
#include "editor_status.h"
#include "pointer.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr std::string_view blockMenu1 =
    "Block: C) Copy   X) Cut   F) Fill   H) Flip   V) Upside Down   R) Turn";
constexpr std::string_view blockMenu2 =
    "Arrows or the mouse mark it from where K was pressed   Esc) Cancel";

void writeMenuRow(TextScreen& screen, int row, std::string_view text) {
  screen.setColour(15, 1);
  screen.setCursor(row, 2);
  // Blanks the row first, so a shorter text leaves nothing of a longer one behind.
  screen.writeLine(std::string(78, ' '));
  screen.setCursor(row, 2);
  screen.writeLine(text);
}

// The board view with the block's cells in black on white, and the block menu on the panel.
void showBlock(EditorState& editor, const BlockArea& area) {
  TextScreen& screen = editor.screen;
  refreshScreen(editor.display);
  redrawBrushSample(screen, editor.brush);
  screen.setColour(0, 7);
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      screen.setCursor(y + 1, x + 1);
      // The character is read back from the screen and written again in the marking colours, so
      // the board must be drawn before this loop. Cell (x, y) stands at row y + 1, column x + 1.
      screen.writeText(std::string(1, static_cast<char>(screen.charAt(y + 1, x + 1))));
    }
  }
  writeMenuRow(screen, 19, blockMenu1);
  writeMenuRow(screen, 20, blockMenu2);
}

std::string sizeOf(const BlockArea& area) {
  return std::to_string(area.width()) + " x " + std::to_string(area.height());
}

Cell brushTerrain(const Brush& brush) {
  return Cell{brush.terrain, brush.foreground, brush.background};
}

// Runs the block command of a key; false for a key that is none.
bool runBlockKey(EditorState& editor, const BlockArea& area, const std::string& key) {
  Board& board = editor.board;
  if (key == "c") {
    copyBlock(board, area, editor.clipboard);
    editor.note = "Copied " + sizeOf(area);
  } else if (key == "x") {
    // The copy has to come before the erase, or the clipboard would receive blank cells.
    copyBlock(board, area, editor.clipboard);
    eraseBlock(board, area);
    editor.note = "Cut " + sizeOf(area);
  } else if (key == "f") {
    if (editor.brush.target != BrushTarget::Terrain) {
      editor.note = "Fill takes a terrain brush";
      // True although nothing was filled: the key was a block command, so marking ends and the
      // note shows why.
      return true;
    }
    fillBlock(board, area, brushTerrain(editor.brush));
    editor.note = "Filled " + sizeOf(area);
  } else if (key == "h") {
    flipBlock(board, area);
    editor.note = "Flipped " + sizeOf(area);
  } else if (key == "v") {
    flipBlockUpsideDown(board, area);
    editor.note = "Turned upside down " + sizeOf(area);
  } else if (key == "r") {
    turnBlock(board, area);
    editor.note = "Turned by 180 degrees " + sizeOf(area);
  } else {
    return false;
  }
  return true;
}

// The pointer grows the block from its corner, and a press on the menu runs that key.
std::string blockKey(EditorState& editor, const InputEvent& input) {
  if (!input.isPointer()) return lowerKey(keyForm(input));
  const MouseEvent& mouse = input.pointer;
  int x = 0, y = 0;
  if (mouse.action != MouseAction::Release && boardCellOf(mouse, x, y)) {
    // Moving the cursor is enough to resize the block; the empty key runs no command, and the
    // caller's next pass draws the new area.
    editor.display.cursorX = static_cast<int16_t>(x);
    editor.display.cursorY = static_cast<int16_t>(y);
    return "";
  }
  // Row 19 holds the first menu line, and the 2 is the column where writeMenuRow starts its text;
  // both must change together with showBlock.
  return mouse.action == MouseAction::Press && mouse.row == 19
             ? hintKeyAt(blockMenu1, mouse.column, 2)
             : "";
}

}  // namespace

void markBlock(EditorState& editor) {
  Display& display = editor.display;
  // Taken as values, because the cursor moves during the loop while this corner must stay.
  const int anchorX = display.cursorX;
  const int anchorY = display.cursorY;
  const auto areaNow = [&] {
    return blockBetween(anchorX, anchorY, display.cursorX, display.cursorY);
  };
  // The callback works out the area each time it runs, so a redraw during the wait shows the block
  // as it is then.
  const WaitingMenu waiting(editor, [&] { showBlock(editor, areaNow()); });
  for (;;) {
    const BlockArea area = areaNow();
    showBlock(editor, area);
    const std::string key = blockKey(editor, editor.screen.waitForEvent());
    if (stepCursor(display, key)) continue;
    if (key == keys::Esc || key == "k") break;
    // A key that is no command returns false and the marking goes on.
    if (runBlockKey(editor, area, key)) break;
  }
  // Every way out of the loop ends here, which takes the marking colours off the board.
  redrawBoard(display);
}

void pasteAtCursor(EditorState& editor) {
  if (editor.clipboard.empty()) {
    editor.note = "Nothing to paste: mark a block with K and copy it first";
    return;
  }
  const PasteShortfall shortfall =
      pasteBlock(editor.board, editor.clipboard, editor.display.cursorX, editor.display.cursorY);
  // The note counts the slots in use, so it is made after the paste has filled them.
  editor.note = pasteNote(editor.board, shortfall);
  redrawBoard(editor.display);
}

}  // namespace tarn
