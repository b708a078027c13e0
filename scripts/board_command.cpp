#include "board_command.h"

#include <string>

#include "game/message.h"
#include "script_language.h"
#include "shell/board_opening.h"

namespace tarn {

void runBoard(GameState& game, std::string_view line) {
  const std::string name(readBoardOrder(line).name);
  const std::filesystem::path& folder = game.boardFolder.path;
  if (!boardFileInFolder(folder, name)) {
    postMessage(game, std::string(boardNotFoundMessage) + name);
    return;
  }
  const std::optional<std::filesystem::path> file =
      loadBoardAsOpened(game.display, game.settings, name, folder);
  ++game.boardsSent;
  if (file && game.tape) game.tape->boardSent(game, *file);
}

}  // namespace tarn
