/*
 * Turns cells and cursor requests into terminal bytes, gathered in one string until the caller
 * takes them. The pen and cursor remembered here describe the terminal after those bytes, so they
 * must be written completely and in order. When anything else writes to the terminal, forget() has
 * to come before the next cell.
 */
#include "terminal_output.h"

#include <utility>

#include "screen/cp437.h"

namespace tarn {

TerminalOutput::TerminalOutput(TerminalStrings strings, int rows, int columns)
    : strings_(std::move(strings)), rows_(rows), columns_(columns) {}

void TerminalOutput::resize(int rows, int columns, int top, int left) {
  rows_ = rows;
  columns_ = columns;
  top_ = top;
  left_ = left;
  // The remembered place is in picture cells, which now lie elsewhere on the terminal.
  cursorKnown_ = false;
}

void TerminalOutput::clear() {
  // The pen goes first because many terminals erase in the current background colour.
  resetPen();
  bytes_ += strings_.clear;
  cursorKnown_ = false;
}

void TerminalOutput::resetPen() {
  bytes_ += strings_.reset;
  bytes_ += strings_.defaultColours;
  pen_ = Pen{};
  pen_.known = true;
}

void TerminalOutput::forget() {
  pen_ = Pen{};
  cursorKnown_ = false;
  cursorVisibleKnown_ = false;
}

void TerminalOutput::moveTo(int row, int column) {
  if (cursorKnown_ && row == cursorRow_ && column == cursorColumn_) return;
  // With top 2 and left 10, the picture's cell (1, 1) is sent as (3, 11).
  bytes_ += strings_.moveTo(row + top_, column + left_);
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorColumn_ = column;
}

// Attributes can only be turned off all together, which may take the colours with them.
void TerminalOutput::setPen(const Pen& wanted) {
  const bool turnsOff = (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
                        (pen_.reverse && !wanted.reverse);
  if (!pen_.known || turnsOff) {
    bytes_ += strings_.reset;
    // This forgets the colours too, so setColours sends them again after the reset.
    pen_ = Pen{};
    pen_.known = true;
  }
  turnOnAttributes(wanted);
  setColours(wanted);
}

void TerminalOutput::turnOnAttributes(const Pen& wanted) {
  const std::pair<bool Pen::*, const std::string*> attributes[] = {
      {&Pen::bold, &strings_.bold},
      {&Pen::blink, &strings_.blink},
      {&Pen::reverse, &strings_.reverse}};
  for (const auto& [flag, text] : attributes) {
    if (wanted.*flag && !(pen_.*flag)) {
      bytes_ += *text;
      pen_.*flag = true;
    }
  }
}

void TerminalOutput::setColours(const Pen& wanted) {
  if (!strings_.foreground || !strings_.background) return;
  // A negative foreground means that it does not matter; the pen keeps the real one, so red text,
  // a blank and more red text send red once.
  if (wanted.foreground >= 0 && wanted.foreground != pen_.foreground) {
    bytes_ += strings_.foreground(wanted.foreground);
    pen_.foreground = wanted.foreground;
  }
  if (wanted.background != pen_.background) {
    bytes_ += strings_.background(wanted.background);
    pen_.background = wanted.background;
  }
}

void TerminalOutput::drawCell(int row, int column, const CellStyle& style,
                              const TerminalGlyph& glyph) {
  const bool lastColumn = column + left_ >= columns_;
  // Leaving before moveTo keeps the remembered cursor and pen true, as nothing is sent.
  if (strings_.bottomRightScrolls && row + top_ >= rows_ && lastColumn) return;
  moveTo(row, column);
  Pen wanted{true, style.bold, style.blink, glyph.reverse, style.foreground, style.background};
  // A reversed blank shows its foreground, so it keeps it.
  if (glyph.character == U' ' && !glyph.reverse) wanted.foreground = -1;
  setPen(wanted);
  appendUtf8(bytes_, glyph.character);
  // After the last column the cursor waits at the margin or has wrapped, depending on the
  // terminal.
  if (!lastColumn) {
    // Counts on the glyph being one cell wide; the next cell in the row then needs no move.
    ++cursorColumn_;
  } else {
    cursorKnown_ = false;
  }
}

void TerminalOutput::placeCursor(bool visible, int row, int column) {
  // A hidden cursor is not moved, and its row and column are ignored.
  if (visible) moveTo(row, column);
  if (visible != cursorVisible_ || !cursorVisibleKnown_) {
    bytes_ += visible ? strings_.showCursor : strings_.hideCursor;
  }
  cursorVisible_ = visible;
  cursorVisibleKnown_ = true;
}

std::string TerminalOutput::takeBytes() {
  return std::exchange(bytes_, std::string());
}

}  // namespace tarn
