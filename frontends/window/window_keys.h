// SDL's keyboard events in the forms pollKey gives keys, the same as the terminal's: typed
// characters as their code-page-437 codes, Enter 13, Esc 27, Backspace 8, Tab 9, and the arrows,
// the editing keys, F1..F12 and Alt+F1..F10 as NUL and a scan code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/key_forms.h"

namespace tarn {

// A pressed key (an SDL key code with its modifiers); "" for keys that come as typed text or
// that the programs have no use for.
std::string windowKey(int32_t keyCode, uint16_t modifiers);

// Alt+Enter switches between the window and the full screen.
bool isFullScreenToggle(int32_t keyCode, uint16_t modifiers);

}  // namespace tarn
