// The bytes that bring a terminal from what it shows to the next page: a cursor move where the
// next changed cell is not where the cursor already stands, a colour or attribute only where it
// differs from the last one sent, and the characters. Nothing is reset at the end of an update
// (curses' own refresh resets the attributes every time), and a blank is drawn in its background
// alone, since its foreground does not show.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "screen/text_screen.h"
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

// Control strings formatted once for each parameter seen: terminfo's formatting costs more than
// everything else a cell's drawing does. The caller says which slot a parameter goes in first;
// a parameter whose slot is taken goes in one of the next few, and when those are taken too, it
// takes the place of the first one's. A string too long for a slot is formatted every time.
template <size_t count, size_t width>
class FormattedStrings {
 public:
  using Format = std::function<std::string(int)>;
  explicit FormattedStrings(Format format) : format_(std::move(format)) {}
  explicit operator bool() const { return static_cast<bool>(format_); }

  void append(std::string& out, size_t slot, int parameter) {
    Slot* kept = find(slot, parameter);
    if (!kept->known || kept->parameter != parameter) {
      const std::string formatted = format_(parameter);
      if (formatted.size() > sizeof kept->bytes) {
        out += formatted;
        return;
      }
      *kept = Slot{true, static_cast<uint8_t>(formatted.size()), parameter, {}};
      formatted.copy(kept->bytes, formatted.size());
    }
    out.append(kept->bytes, kept->length);
  }

 private:
  struct Slot {
    bool known = false;
    uint8_t length = 0;
    int parameter = 0;
    char bytes[width - 8] = {};
  };
  static constexpr size_t probes = 4;

  // The slot that holds the parameter, else a free one near its own, else its own.
  Slot* find(size_t slot, int parameter) {
    Slot* free = nullptr;
    for (size_t probe = 0; probe < probes; ++probe) {
      Slot& candidate = slots_[(slot + probe) % count];
      if (candidate.known && candidate.parameter == parameter) return &candidate;
      if (!candidate.known && free == nullptr) free = &candidate;
    }
    return free != nullptr ? free : &slots_[slot % count];
  }

  Format format_;
  std::array<Slot, count> slots_{};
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
  // The bytes composed since they were last sent, and the note that they were: the buffer is
  // kept for the next update.
  std::string_view pending() const { return bytes_; }
  void sent() { bytes_.clear(); }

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
  // Moves by the picture's cell (the place after the last column included), each in a slot of
  // its own, with the terminal's row and column as the parameter; colours by their number.
  FormattedStrings<screenRows*(screenColumns + 1), 24> moves_;
  FormattedStrings<256, 32> foregrounds_;
  FormattedStrings<256, 32> backgrounds_;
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
