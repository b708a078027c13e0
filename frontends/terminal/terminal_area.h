// Where the 80 x 25 picture stands on a terminal of any size. Only the rows down to the last one
// drawn must be shown: every screen of both programs leaves rows 24 and 25 blank, so a terminal
// of 80 x 23 or 80 x 24 (many open at 80 x 24, and a multiplexer's status line takes a row) is
// large enough until something is drawn there.
#pragma once

#include <cstdint>

#include "screen/paged_screen.h"

namespace tarn {

// The rows every screen draws on: the frame ends on row 23.
constexpr int framedRows = 23;

// The rows the terminal must show of the page: framedRows, or down to the last row that holds a
// glyph (a blank in any colour is none) or the shown cursor.
int rowsNeeded(const Page& page, bool cursorShown, int cursorRow);

struct PictureArea {
  int top = 0;  // terminal rows and columns before the picture's first ones
  int left = 0;
  int rows = screenRows;  // the picture's rows the terminal shows
  bool fits = true;       // the terminal shows every row needed and all 80 columns
  bool operator==(const PictureArea&) const = default;
};

// The picture at the terminal's top-left corner, or centred in a terminal much larger than it
// when `centre` (the terminal's own background, around the picture, is not black).
PictureArea pictureArea(int terminalRows, int terminalColumns, int rowsNeeded, bool centre);

// Whether a colour the terminal names as its background is black, or as near as makes no
// difference around a black picture.
bool isBlack(uint32_t rgb);

}  // namespace tarn
