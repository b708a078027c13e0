#include "screen_text.h"

#include "screen/cp437.h"

namespace tarn {

namespace {

// The screen's layout: the message over the bottom border, and the box of menus and windows.
constexpr int statusRow = 23;
struct Box {
  int top = 4, left = 10, bottom = 20, right = 71;
};
constexpr Box windowBox;
// The box's corners, as its lines draw them.
constexpr uint8_t topLeft = 218, topRight = 191, bottomLeft = 192, bottomRight = 217;

bool isLineDrawing(char32_t c) {
  return c >= U'\u2500' && c <= U'\u257F';
}

// Outside the board the lines draw the frame and full blocks fill the panels with their colour:
// there they read as blanks, so that what is written there reads alone.
bool onBoard(int row, int column) {
  return row >= 2 && row <= 14 && column >= 2 && column <= 79;
}

char32_t shownAsText(const ScreenCell& cell, int row, int column) {
  const char32_t c = cp437ToUnicode(cell.character);
  if (onBoard(row, column)) return c;
  return isLineDrawing(c) || cell.character == 219 ? U' ' : c;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Columns first..last of a row.
std::string textOf(const Page& page, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    appendUtf8(text, shownAsText(page[row][column], row, column));
  }
  return text;
}

bool windowOpen(const Page& page) {
  const Box& b = windowBox;
  return page[b.top][b.left].character == topLeft && page[b.top][b.right].character == topRight &&
         page[b.bottom][b.left].character == bottomLeft &&
         page[b.bottom][b.right].character == bottomRight;
}

std::string windowText(const Page& page) {
  if (!windowOpen(page)) return "";
  std::string text;
  for (int row = windowBox.top + 1; row < windowBox.bottom; ++row) {
    const std::string line = trimmed(textOf(page, row, windowBox.left + 1, windowBox.right - 1));
    if (line.empty() || line == ">") continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// What is new: `now` when it differs from what was told and says something.
std::string told(std::string& before, const std::string& now) {
  if (now == before) return "";
  before = now;
  return now;
}

// A move of the player draws the board's background over the bottom border before the next tick
// writes the message again: a message gone for less than this is the same one on show.
constexpr Micros statusGap = 500'000;

}  // namespace

// The message on show, and when it was last seen: while it comes back, it is not told again.
std::string ScreenText::newStatus(const std::string& status, Micros time) {
  if (status.empty()) {
    if (time - statusSeen_ >= statusGap) status_.clear();
    return "";
  }
  statusSeen_ = time;
  return told(status_, status);
}

ScreenTextChange ScreenText::update(const Page& page, Micros time) {
  ScreenTextChange change;
  for (int row = 1; row <= screenRows; ++row) {
    std::string text = textOf(page, row, 1, screenColumns);
    text.erase(text.find_last_not_of(' ') + 1);
    if (started_ && text == rows_[row]) continue;
    rows_[row] = text;
    change.rows.emplace_back(row, std::move(text));
  }
  started_ = true;
  const std::string status =
      newStatus(trimmed(textOf(page, statusRow, 2, screenColumns - 1)), time);
  const std::string window = told(window_, windowText(page));
  change.announcement = status;
  if (!status.empty() && !window.empty()) change.announcement += '\n';
  change.announcement += window;
  return change;
}

}  // namespace tarn
