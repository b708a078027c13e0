/*
 * Keeps what the player held on coming onto a board, and the adventure's running counts. An
 * arrival is a snapshot of the player's values with the board's name; a start again loads that
 * board and puts the snapshot back over what the load gave. Both directions clear key slot 0, so
 * nothing in it carries across.
 */
#include "adventure.h"

#include <limits>

#include "message.h"
#include "shell/board_opening.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

// Slots are numbered from 1: with two boards noted, slots 1 and 2 are searched and a new name goes
// into slot 3. A name already there, or one that comes when the list is full, changes nothing.
void noteVisit(AdventureCounts& counts, const std::string& boardFile) {
  for (int i = 1; i <= counts.boardsVisited; ++i) {
    if (counts.visitedBoards[i] == boardFile) return;
  }
  if (counts.boardsVisited >= maxVisitedBoards) return;
  counts.visitedBoards[++counts.boardsVisited] = boardFile;
}

// Position and all else come from the board file, as they did on arrival.
void giveBack(const Arrival& arrival, PlayerState& player) {
  player.score = arrival.score;
  player.health = arrival.health;
  player.maxHealth = arrival.maxHealth;
  player.ammo = arrival.ammo;
  player.gems = arrival.gems;
  player.torches = arrival.torches;
  player.keys = arrival.keys;
  player.keys[0] = 0;
}

}  // namespace

Arrival arrivalOf(const PlayerState& player, const std::string& boardFile) {
  // Filled by position, so this order must match that of Arrival's members.
  Arrival arrival{boardFile,   player.score, player.health,  player.maxHealth,
                  player.ammo, player.gems,  player.torches, player.keys};
  arrival.keys[0] = 0;
  return arrival;
}

void noteArrival(PersistentState& state, const std::string& boardFile) {
  state.arrival = arrivalOf(state.board.player, boardFile);
  noteVisit(state.adventure, boardFile);
}

void noteOpened(PersistentState& state) {
  noteArrival(state, state.boardFolder.file.filename().string());
}

bool loadBoardOfFolder(GameState& game, const std::string& name) {
  // Opened once, and loaded from what was opened: nothing can be swapped in between.
  ReadableFile file = openBoardInFolder(game.boardFolder.path, name);
  if (!file.isOpen()) return false;
  loadBoardAsOpened(game.display, game.settings, name, std::move(file));
  return true;
}

bool startBoardAgain(GameState& game) {
  // A copy, so what is given back below dates from before the load.
  const Arrival arrival = game.arrival;
  if (arrival.board.empty()) return false;
  if (!loadBoardOfFolder(game, arrival.board)) {
    postMessage(game, std::string(boardNotFoundMessage) + arrival.board);
    return false;
  }
  giveBack(arrival, game.board.player);
  redrawBoard(game.display);
  if (game.tape) game.tape->boardSent(game, game.boardFolder.path / arrival.board);
  return true;
}

void beatCreature(GameState& game) {
  addSaturated(game.board.player.score, 100);
  addSaturated(game.adventure.creaturesBeaten, 1);
}

void countTick(GameState& game, bool over) {
  AdventureCounts& counts = game.adventure;
  // repeatingGameOver still holds the previous tick's answer here, because runTicks sets it after
  // this call; a game over lasting many ticks thus counts as one death.
  if (over && !game.repeatingGameOver) addSaturated(counts.deaths, 1);
  if (!over && counts.ticksPlayed < std::numeric_limits<int32_t>::max()) ++counts.ticksPlayed;
}

}  // namespace tarn
