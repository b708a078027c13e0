#include "glyph_picker.h"

#include <optional>
#include <string>

#include "cursor_keys.h"
#include "view/box_lines.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int tableSize = 16;

// A table cell, row and column 1..16, shown at screen row + 4, column + 60.
struct TableCell {
  int row = 1;
  int column = 1;
  int screenRow() const { return row + 4; }
  int screenColumn() const { return column + 60; }
};

// Codes without a printable character stand as a solid block; the last cell stands for 256.
uint8_t shownCharacter(int code) {
  if ((code >= 7 && code <= 13) || (code >= 28 && code <= 32)) return 219;
  if (code == 256) return 255;
  return static_cast<uint8_t>(code);
}

void drawTable(TextScreen& screen) {
  for (int row = 1; row <= tableSize; ++row) {
    for (int column = 1; column <= tableSize; ++column) {
      const TableCell cell{row, column};
      putGlyph(screen, cell.screenRow(), cell.screenColumn(),
               shownCharacter(tableSize * (row - 1) + column));
    }
  }
  screen.setCursor(5, 61);
  screen.writeText("\x01\x02\x03\x04\x05\x06");
}

void shadeCell(TextScreen& screen, int row, int column) {
  putGlyph(screen, row, column, static_cast<uint8_t>(screen.charAt(row, column)));
}

void drawShadow(TextScreen& screen) {
  screen.setColour(8, 0);
  for (int row = 5; row <= 22; ++row) {
    shadeCell(screen, row, 78);
    shadeCell(screen, row, 79);
  }
  for (int column = 62; column <= 77; ++column) shadeCell(screen, 22, column);
}

// Rewrites a cell with the character it shows, in the given colours; returns that character.
int rewriteCell(TextScreen& screen, TableCell cell, int foreground, int background) {
  screen.setColour(foreground, background);
  const int character = screen.charAt(cell.screenRow(), cell.screenColumn());
  putGlyph(screen, cell.screenRow(), cell.screenColumn(), static_cast<uint8_t>(character));
  return character;
}

// The cell an arrow key leads to, or nothing at the table's edge or for any other key.
std::optional<TableCell> stepFrom(TableCell cell, const std::string& key) {
  const std::optional<ArrowStep> step = arrowStepOf(key);
  if (!step) return std::nullopt;
  const TableCell next{cell.row + step->dy, cell.column + step->dx};
  const bool inTable =
      next.row >= 1 && next.row <= tableSize && next.column >= 1 && next.column <= tableSize;
  return inTable ? std::optional(next) : std::nullopt;
}

}  // namespace

int startCellOfCode(int code) {
  if (code >= 1 && code <= 256) return code;
  const int character = code & 0xFF;
  return character == 0 ? 256 : character;
}

void pickGlyph(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  screen.copyPage(gamePage, workPage);
  screen.copyPage(gamePage, sparePage);
  screen.setPages(gamePage, gamePage);
  // In the colours the editor's commands leave, white on blue.
  drawBoxLines(screen, {4, 60, 21, 77});
  drawTable(screen);
  drawShadow(screen);

  const int start = startCellOfCode(editor.brush.code);
  TableCell highlight{(start - 1) / tableSize + 1, (start - 1) % tableSize + 1};
  std::optional<TableCell> lastLeft;
  int chosen = rewriteCell(screen, highlight, 4, 1);
  for (;;) {
    const std::string key = lowerKey(screen.waitForKey());
    if (key == "\r") break;
    if (key.size() != 2) continue;
    if (auto next = stepFrom(highlight, key)) {
      lastLeft = highlight;
      highlight = *next;
    }
    if (lastLeft) rewriteCell(screen, *lastLeft, 15, 1);
    chosen = rewriteCell(screen, highlight, 4, 1);
  }

  refreshScreen(editor.display);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  editor.brush.code = static_cast<int16_t>(chosen);
}

}  // namespace tarn
