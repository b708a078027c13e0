// The fixed furniture of the screen: panels, frame, title, key hints, the box and the game's
// status panel. All draw on the active page.
#pragma once

#include <string>
#include <string_view>

#include "display.h"

namespace tarn {

// The status line: the game's messages stand over the bottom border from this cell on, at most
// this wide (up to the border's last line cell).
inline constexpr int statusLineRow = 23;
inline constexpr int statusLineColumn = 3;
inline constexpr int statusLineWidth = 76;

void fillPanels(TextScreen& screen);
// In the game also the status panel. Cuts a title over 60 characters and names an empty one
// "Untitled", in the board itself.
void drawFrame(Display& display);
// The title as drawing it makes it: cut to 60 characters, "Untitled" when empty.
std::string titleAsDrawn(std::string_view name);
// The box on rows 4..20, columns 10..71, in the given foreground.
void drawBox(TextScreen& screen, int colour);
// Clamps the player's values, stores them back and shows them on rows 16 and 17.
void drawStatus(Display& display);

// A number right-aligned in a field of the given width; too wide a number is written in full
// after a "%".
std::string fixedWidth(long value, int width);

}  // namespace tarn
