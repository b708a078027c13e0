// Loading a board file while the screen follows: the frame with the new title, the grid row by
// row when asked, and the final redraw.
#pragma once

#include <string>

#include "display.h"
#include "world/file_reading.h"

namespace tarn {

// The game's form resets first and may redraw after every row; the editor's form keeps what the
// file does not replace and puts its cursor on the player's start.
void loadBoardOnScreen(Display& display, const std::string& path, bool redrawEachRow);
// The same from a file opened already; a closed one reads as a missing file.
void loadBoardOnScreen(Display& display, ReadableFile file, bool redrawEachRow);

}  // namespace tarn
