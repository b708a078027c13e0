#include "game_over.h"

#include "message.h"
#include "tunes.h"

namespace tarn {

void runGameOverStep(GameState& game) {
  if (game.arrival.board.empty()) {
    postMessage(game, gameOverMessage);
  } else {
    postMessage(game, gameOverMessage, {gameOverMessage, startAgainLine});
  }
  PlayerState& player = game.board.player;
  if (player.health != -1) {
    game.screen.playTune(tunes::gameOver);
    player.health = -1;
  }
}

void leaveGameOver(GameState& game) {
  if (game.messageText != gameOverMessage) return;
  game.messagePending = false;
  game.heldMessageColour = -1;
}

}  // namespace tarn
