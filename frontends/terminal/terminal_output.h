// The bytes that bring a terminal from what it shows to the next page: a cursor move where the
// next changed cell is not where the cursor already stands, a colour or attribute only where it
// differs from the last one sent, and the characters. Nothing is reset at the end of an update
// (curses' own refresh resets the attributes every time), and a blank is drawn in its background
// alone, since its foreground does not show.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "terminal_colours.h"
#include "terminal_glyphs.h"

namespace tarn {

// The terminal's control strings, without padding. A colour function is empty when the
// terminal shows no colours.
struct TerminalStrings {
  std::string reset;           // all attributes off (sgr0)
  std::string defaultColours;  // the terminal's own colours back (op)
  std::string clear;
  std::string bold, blink, reverse;
  std::string showCursor, hideCursor;
  // Auto margins without the newline glitch: writing the bottom-right cell would scroll.
  bool bottomRightScrolls = false;
  std::function<std::string(int row, int column)> moveTo;  // 1-based
  std::function<std::string(int colour)> foreground, background;
};

// Cells are given in the picture's rows and columns, which start at the terminal's cell
// (top + 1, left + 1).
class TerminalOutput {
 public:
  // The terminal's size.
  TerminalOutput(TerminalStrings strings, int rows, int columns);
  // A new size of the terminal, and where the picture now stands on it.
  void resize(int rows, int columns, int top, int left);

  // Blanks the whole terminal in its own colours.
  void clear();
  void drawCell(int row, int column, const CellStyle& style, const TerminalGlyph& glyph);
  void placeCursor(bool visible, int row, int column);
  // Attributes and colours back to the terminal's own, before anything else draws on it.
  void resetPen();
  // Something else has drawn: nothing is known of the pen, the cursor's place or whether the
  // cursor shows.
  void forget();

  // The bytes composed since the last call.
  std::string takeBytes();

 private:
  struct Pen {
    bool known = false;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    int foreground = -1;  // -1: not known
    int background = -1;
  };
  void moveTo(int row, int column);
  void setPen(const Pen& wanted);
  void turnOnAttributes(const Pen& wanted);
  void setColours(const Pen& wanted);

  TerminalStrings strings_;
  int rows_;
  int columns_;
  int top_ = 0;
  int left_ = 0;
  std::string bytes_;
  Pen pen_;
  bool cursorKnown_ = false;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorVisible_ = false;
  bool cursorVisibleKnown_ = true;  // curses hides it when it starts
};

}  // namespace tarn
