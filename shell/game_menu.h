// The game's function keys F2 (menu), F3 (redraw) and F4 (display mode).
#pragma once

#include "screen/display.h"
#include "settings.h"

namespace tarn {

// Thrown by the menu to end the program; the program's entry point catches it.
struct ProgramEnd {};

inline const std::string handOverFileName = "temp.dat";

void onF2(Display& display, Settings& settings);
void onF3(Display& display);
void onF4(Display& display, Settings& settings);

}  // namespace tarn
