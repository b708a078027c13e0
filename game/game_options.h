// What the game's command line asks for: a board to open at start-up, or a saved game to go on
// with. Without arguments the game starts on the empty board.
#pragma once

#include <optional>
#include <string>

#include "shell/board_opening.h"

namespace tarn {

struct GameOptions {
  std::optional<BoardOnStart> board;  // tarnwick BOARD
  std::string resume;                 // tarnwick --resume FILE
  // The one line to print, with status 2, when the command line cannot be followed.
  std::string error;
};

// Reads the arguments after the program's name.
GameOptions readGameOptions(int argc, const char* const* argv);

}  // namespace tarn
