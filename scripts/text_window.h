// The text window of a block of "$" lines.
#pragma once

#include "game/game_state.h"
#include "view/reading_window.h"

namespace tarn {

// The window holds at most this many lines of at most this many characters.
inline constexpr int textWindowLines = 149;
inline constexpr int textWindowWidth = readingWindowWidth;

// Shows the block of "$" lines that starts at the object's current line, waits for Enter, and
// leaves currentLine on the block's last line.
void runTextWindow(GameState& game, int slot);

}  // namespace tarn
