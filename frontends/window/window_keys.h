// SDL's keyboard events as the screen's keys, the same as the terminal's: Enter, Esc, Backspace,
// Tab and Shift+Tab, the arrows and the editing keys, F1..F12 and Alt+F1..F10. Typed characters
// come as SDL's text (typedKeys).
#pragma once

#include <cstdint>
#include <optional>

#include "screen/input_event.h"

namespace tarn {

// A pressed key (an SDL key code with its modifiers); none for keys that come as typed text or
// that the programs have no use for.
std::optional<InputEvent> windowKey(int32_t keyCode, uint16_t modifiers);

// Alt+Enter switches between the window and the full screen.
bool isFullScreenToggle(int32_t keyCode, uint16_t modifiers);

}  // namespace tarn
