#include "game_session.h"

#include <limits>

#include "game/adventure.h"
#include "game/game.h"
#include "game/game_menu.h"
#include "game/message.h"
#include "saved_game.h"

namespace tarn {

namespace {

// A game played back from a recording is not the player's, and leaves their save alone.
void keepPlayersGame(GameState& game) {
  if (!game.tape || !game.tape->playsBack()) keepGame(game);
}

}  // namespace

void followOptions(GameState& game, const StartOptions& options) {
  if (options.saved) {
    continueSavedGame(game, *options.saved);
    if (game.tape) game.tape->gameTakenUp(game);
    return;
  }
  if (!options.refusal.empty()) postMessage(game, options.refusal);
  if (options.board) {
    const int64_t opens = game.boardFolder.opens;
    openBoardOnStart(game.display, game.settings, *options.board, game.boardFolder);
    if (game.boardFolder.opens == opens) return;
    noteOpened(game);
    // A recording holds the start board as an Open before the first tick.
    if (game.tape) game.tape->boardOpened(game, {game.boardFolder.file});
  }
}

void runGame(GameState& game, const StartOptions& options) {
  try {
    startGame(game);
    followOptions(game, options);
    runTicks(game, std::numeric_limits<int64_t>::max());
  } catch (const ProgramEnd&) {
    // The menu's way of ending the program, to the editor too: the launcher continues the game
    // when the editor is done.
    keepPlayersGame(game);
  } catch (const ScreenClosed&) {
    keepPlayersGame(game);
    throw;
  }
}

}  // namespace tarn
