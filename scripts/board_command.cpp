#include "board_command.h"

#include <string>

#include "game/message.h"
#include "script_language.h"
#include "shell/board_opening.h"
#include "view/renderer.h"

namespace tarn {

namespace {

// The adventure keeps one score: what the player gathered and suffered goes on with them, while
// the keys belong to the doors of the board they were found on.
void carryPlayerValues(const PlayerState& left, PlayerState& arrived) {
  arrived.score = left.score;
  arrived.health = left.health;
  arrived.maxHealth = left.maxHealth;
  arrived.ammo = left.ammo;
}

}  // namespace

void runBoard(GameState& game, std::string_view line) {
  const std::string name(readBoardOrder(line).name);
  const std::filesystem::path& folder = game.boardFolder.path;
  if (!boardFileInFolder(folder, name)) {
    postMessage(game, std::string(boardNotFoundMessage) + name);
    return;
  }
  const PlayerState left = game.board.player;
  const std::optional<std::filesystem::path> file =
      loadBoardAsOpened(game.display, game.settings, name, folder);
  carryPlayerValues(left, game.board.player);
  redrawBoard(game.display);
  ++game.boardsSent;
  if (file && game.tape) game.tape->boardSent(game, *file);
}

}  // namespace tarn
