// The terminal's own signals, beside the closing ones: a crash gives the terminal back before it
// goes on, a stop (Ctrl-Z) gives it back until the program is continued, and a resize or a
// continue is noted for the screen to follow. The bytes
// that give the terminal back are prepared while it is up, since a handler cannot ask curses.
#pragma once

#include <termios.h>

#include <string_view>

namespace tarn {

// The closing, crash, stop, resize and continue signals; throws std::runtime_error when it
// cannot.
void catchTerminalSignals();
// What a crash, or a second closing signal, writes and restores before the program ends; a stop
// writes and restores the same until the program continues.
void armRestore(std::string_view bytes, const termios& modes);
void disarmRestore();
// The terminal's own stderr while the screen has muted it, or -1.
void setStderrToRestore(int descriptor);
int stderrToRestore();
// Whether the terminal was resized since takeResize last said so; takeResize clears it.
bool resizePending();
bool takeResize();
// Whether the program was continued after a stop (Ctrl-Z, then fg) since takeContinue last
// said so: the terminal then shows what curses painted on its way back, not the last picture.
bool continuePending();
bool takeContinue();

}  // namespace tarn
