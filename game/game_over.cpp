#include "game_over.h"

#include "message.h"
#include "tunes.h"

namespace tarn {

// The message is posted again on every repetition; once it stands in the slot and is the newest
// thing said, that is all a posting does, and a game over repeats tens of thousands of times a
// second.
void runGameOverStep(GameState& game) {
  const bool arrived = !game.arrival.board.empty();
  const bool said = arrived
                        ? saidLast(game.messageLog, gameSpeaker, {gameOverMessage, startAgainLine})
                        : saidLast(game.messageLog, gameSpeaker, {gameOverMessage});
  if (game.messageText == gameOverMessage && said) {
    game.messagePending = true;
  } else if (arrived) {
    postMessage(game, gameOverMessage, {gameOverMessage, startAgainLine});
  } else {
    postMessage(game, gameOverMessage);
  }
  PlayerState& player = game.board.player;
  if (player.health != -1) {
    game.screen.playTune(tunes::gameOver);
    player.health = -1;
  }
}

bool gameOverSettled(const GameState& game) {
  return game.repeatingGameOver && game.board.player.health == -1 &&
         game.messageText == gameOverMessage;
}

void leaveGameOver(GameState& game) {
  if (game.messageText != gameOverMessage) return;
  game.messagePending = false;
  game.heldMessageColour = -1;
}

}  // namespace tarn
