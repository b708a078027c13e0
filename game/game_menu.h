// The game's function keys F2 (menu), F3 (redraw) and F4 (display mode).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "shell/board_opening.h"
#include "shell/program_files.h"
#include "shell/settings.h"
#include "view/display.h"

namespace tarn {

// Thrown by the menu to end the program; the program's entry point catches it.
struct ProgramEnd {};

// The menu: X exit, O open, E editor, S settings, C cancel, in either case. Exit and Editor end
// the program by throwing ProgramEnd; every other choice returns to the interrupted activity.
// An Open that loads a board records the current folder in opened, when given; `open`, when
// given, is what O does instead of openBoard.
void onF2(Display& display, Settings& settings, const ProgramFiles& files = {},
          BoardFolder* opened = nullptr, const std::function<void()>& open = {});
void onF3(Display& display);
void onF4(Display& display, Settings& settings);

// The menu's Open: pick a board file and load it by the extension rules; a cancelled pick or a
// foreign extension loads nothing. Returns the file it loaded (absolute), or tried to load.
std::optional<std::filesystem::path> openBoard(Display& display, const Settings& settings,
                                               BoardFolder* opened = nullptr);
// Open's load of a board file already chosen, as after the picker; `refused` takes it as a file
// that could not be read, which leaves the reset board.
void openBoardFile(Display& display, const Settings& settings, const std::filesystem::path& file,
                   BoardFolder* opened, bool refused = false);
// The display mode of the settings, with the frame and the board drawn again (F4's last steps).
void applyDisplayMode(Display& display, const Settings& settings);
// The settings' choices of how the board is drawn, for the next drawing.
void applyDrawingSettings(Display& display, const Settings& settings);

}  // namespace tarn
