// Keys from curses in the form pollKey gives them.
#pragma once

#include <string>

namespace tarn {

// A key from curses (a key code, or a character) in the form pollKey gives it; "" for keys the
// programs have no use for.
std::string decodeKey(bool isKeyCode, int code);

}  // namespace tarn
