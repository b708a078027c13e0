#include "board_command.h"

#include <string>

#include "game/message.h"
#include "script_language.h"
#include "shell/board_opening.h"
#include "shell/file_picker.h"

namespace tarn {

void runBoard(GameState& game, std::string_view line) {
  const std::string name(readBoardOrder(line).name);
  const std::filesystem::path& folder = game.boardFolder.path;
  // Opened once, and loaded from what was opened: nothing can be swapped in between.
  ReadableFile file = openBoardInFolder(folder, name);
  if (!file.isOpen()) {
    postMessage(game, std::string(boardNotFoundMessage) + name);
    return;
  }
  loadBoardAsOpened(game.display, game.settings, name, std::move(file));
  ++game.boardsSent;
  if (game.tape) game.tape->boardSent(game, folder / *boardFileToLoad(name));
}

}  // namespace tarn
