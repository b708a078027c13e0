// Keys from curses in the form pollKey gives them.
#pragma once

#include <optional>
#include <string>

#include "screen/key_forms.h"

namespace tarn {

// A key from curses (a key code, or a character) in the form pollKey gives it; "" for keys the
// programs have no use for.
std::string decodeKey(bool isKeyCode, int code);

// The buttons curses counts for the editor's pointer: the left button's press and release, a move
// with a button held, the right button's press.
unsigned long pointerEventMask();
// A curses mouse event (its button state and 0-based cell) as a pointer event; `held` follows the
// left button, so that a move counts as a drag only while it is down. None for events off the
// 80 x 25 screen or of other buttons.
std::optional<MouseEvent> decodeMouse(unsigned long buttons, int x, int y, bool& held);

}  // namespace tarn
