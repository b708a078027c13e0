#include "terminal_area.h"

#include <algorithm>

namespace tarn {

namespace {

// A terminal this much larger, in either direction, has the picture in its middle.
constexpr int spareColumnsToCentre = 16;
constexpr int spareRowsToCentre = 5;
constexpr uint32_t darkestVisibleChannel = 0x10;

// In any colour: a screen cleared in blue (the file picker clears it in the menu's colours)
// has nothing below the frame but its colour.
bool isBlank(const ScreenCell& cell) {
  return cell.character == 0 || cell.character == ' ' || cell.character == 255;
}

bool rowIsBlank(const Page& page, int row) {
  for (int column = 1; column <= screenColumns; ++column) {
    if (!isBlank(page[row][column])) return false;
  }
  return true;
}

}  // namespace

int rowsNeeded(const Page& page, bool cursorShown, int cursorRow) {
  int last = framedRows;
  for (int row = framedRows + 1; row <= screenRows; ++row) {
    if (!rowIsBlank(page, row)) last = row;
  }
  if (cursorShown) last = std::max(last, std::min(cursorRow, screenRows));
  return last;
}

PictureArea pictureArea(int terminalRows, int terminalColumns, int rowsNeeded, bool centre) {
  PictureArea area;
  area.fits = terminalColumns >= screenColumns && terminalRows >= rowsNeeded;
  area.rows = std::clamp(terminalRows, 0, screenRows);
  const int spareColumns = terminalColumns - screenColumns;
  const int spareRows = terminalRows - screenRows;
  if (centre && (spareColumns >= spareColumnsToCentre || spareRows >= spareRowsToCentre)) {
    area.left = std::max(0, spareColumns / 2);
    area.top = std::max(0, spareRows / 2);
  }
  return area;
}

bool isBlack(uint32_t rgb) {
  for (int shift : {16, 8, 0}) {
    if (((rgb >> shift) & 0xFF) >= darkestVisibleChannel) return false;
  }
  return true;
}

}  // namespace tarn
