// What the game's command line asks for: a board to open at start-up, or a saved game to go on
// with. Without arguments the game starts on the empty board.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "saved_game.h"
#include "shell/board_opening.h"

namespace tarn {

struct GameOptions {
  std::optional<BoardOnStart> board;  // tarnwick BOARD
  std::string resume;                 // tarnwick --resume FILE [BOARD]
  // The game read from it, or why it was refused: the board named beside it opens instead.
  std::shared_ptr<const SavedGame> saved;
  std::string refusal;
  // The one line to print, with status 2, when the command line cannot be followed.
  std::string error;
};

// Reads the arguments after the program's name, and the saved game that --resume names.
GameOptions readGameOptions(int argc, const char* const* argv);

}  // namespace tarn
