// What the game does as it starts, as its command line asks: a board to open, or a saved game to
// go on with. Without either the game starts on the empty board.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "saved_game.h"
#include "shell/board_opening.h"

namespace tarn {

struct StartOptions {
  std::optional<BoardOnStart> board;  // tarnwick BOARD
  // tarnwick --resume FILE: the game read from it, or why it was refused; the board named beside
  // it opens instead.
  std::shared_ptr<const PersistentState> saved;
  std::string refusal;
  // The one line to print, with status 2, when the board cannot be opened.
  std::string error;
};

// The board named on the command line (if any) and the save that --resume names (if any).
StartOptions readStartOptions(const std::optional<std::string>& board, const std::string& resume);

}  // namespace tarn
