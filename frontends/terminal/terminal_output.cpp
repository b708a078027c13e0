#include "terminal_output.h"

#include <algorithm>
#include <utility>

namespace tarn {

namespace {

// A terminal's row and column in one number, both being far below 65536.
int placeOf(int row, int column) {
  return row << 16 | (column & 0xFFFF);
}

// A colour of 256 or fewer has a slot of its own; direct colours are spread over them.
size_t colourSlot(int colour) {
  return colour >= 0 && colour < 256 ? static_cast<size_t>(colour)
                                     : (static_cast<uint32_t>(colour) * 0x9E3779B9u) >> 24;
}

// A character in UTF-8, appended in one go.
void appendCharacter(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char bytes[3];
  size_t length = 0;
  if (c < 0x800) {
    bytes[length++] = static_cast<char>(0xC0 | (c >> 6));
  } else {
    bytes[length++] = static_cast<char>(0xE0 | (c >> 12));
    bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
  out.append(bytes, length);
}

}  // namespace

TerminalOutput::TerminalOutput(TerminalStrings strings, int rows, int columns)
    : strings_(std::move(strings)),
      moves_([moveTo = strings_.moveTo](int place) { return moveTo(place >> 16, place & 0xFFFF); }),
      foregrounds_(strings_.foreground),
      backgrounds_(strings_.background),
      rows_(rows),
      columns_(columns) {
  // A whole picture, so that the first one grows the buffer once at most.
  bytes_.reserve(16384);
}

void TerminalOutput::resize(int rows, int columns, int top, int left) {
  rows_ = rows;
  columns_ = columns;
  top_ = top;
  left_ = left;
  cursorKnown_ = false;
}

void TerminalOutput::clear() {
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
  const size_t cell =
      static_cast<size_t>(std::clamp(row, 1, screenRows) - 1) * (screenColumns + 1) +
      static_cast<size_t>(std::clamp(column, 1, screenColumns + 1) - 1);
  moves_.append(bytes_, cell, placeOf(row + top_, column + left_));
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorColumn_ = column;
}

// Attributes can only be turned off all together, which may take the colours with them.
void TerminalOutput::setPen(const Pen& wanted) {
  if (pen_.known && wanted.bold == pen_.bold && wanted.blink == pen_.blink &&
      wanted.reverse == pen_.reverse && wanted.background == pen_.background &&
      (wanted.foreground < 0 || wanted.foreground == pen_.foreground)) {
    return;
  }
  const bool turnsOff = (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
                        (pen_.reverse && !wanted.reverse);
  if (!pen_.known || turnsOff) {
    bytes_ += strings_.reset;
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
  if (!foregrounds_ || !backgrounds_) return;
  if (wanted.foreground >= 0 && wanted.foreground != pen_.foreground) {
    foregrounds_.append(bytes_, colourSlot(wanted.foreground), wanted.foreground);
    pen_.foreground = wanted.foreground;
  }
  if (wanted.background != pen_.background) {
    backgrounds_.append(bytes_, colourSlot(wanted.background), wanted.background);
    pen_.background = wanted.background;
  }
}

void TerminalOutput::drawCell(int row, int column, const CellStyle& style,
                              const TerminalGlyph& glyph) {
  const bool lastColumn = column + left_ >= columns_;
  if (strings_.bottomRightScrolls && row + top_ >= rows_ && lastColumn) return;
  moveTo(row, column);
  Pen wanted{true, style.bold, style.blink, glyph.reverse, style.foreground, style.background};
  if (glyph.character == U' ' && !glyph.reverse) wanted.foreground = -1;
  setPen(wanted);
  appendCharacter(bytes_, glyph.character);
  // After the last column the cursor waits at the margin or has wrapped, depending on the
  // terminal.
  if (!lastColumn) {
    ++cursorColumn_;
  } else {
    cursorKnown_ = false;
  }
}

void TerminalOutput::placeCursor(bool visible, int row, int column) {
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
