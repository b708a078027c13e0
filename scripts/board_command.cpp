#include "board_command.h"

#include <string>

#include "game/kept_state.h"
#include "game/message.h"
#include "script_language.h"
#include "shell/file_picker.h"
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

// A game closed while the board loads row by row is kept as it stood before, with the object on
// its #board line again.
void runBoard(GameState& game, std::string_view line) {
  const KeptAsItStood kept(game, game.speakingSlot);
  const std::string name(readBoardOrder(line).name);
  const PlayerState left = game.board.player;
  if (!loadBoardOfFolder(game, name)) {
    postMessage(game, std::string(boardNotFoundMessage) + name);
    return;
  }
  carryPlayerValues(left, game.board.player);
  const std::string file = *boardFileToLoad(name);
  noteArrival(game, file);
  redrawBoard(game.display);
  ++game.boardsSent;
  if (game.tape) game.tape->boardSent(game, game.boardFolder.path / file);
}

}  // namespace tarn
