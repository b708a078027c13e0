#include "shots.h"

#include <algorithm>

#include "adventure.h"
#include "message.h"
#include "probe.h"
#include "tunes.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

// Where a new shot starts, in screen coordinates, from the player at (x, y).
struct Launch {
  int16_t direction;
  int dColumn, dRow;
};
constexpr Launch launches[] = {
    {Direction::Down, 1, 1},   // the player's own cell
    {Direction::Left, 0, 1},   // the cell left of the player
    {Direction::Right, 2, 1},  // the cell right of the player
    {Direction::Up, 1, 0},     // the cell above the player
};

const Launch* launchToward(int16_t direction) {
  for (const Launch& launch : launches) {
    if (launch.direction == direction) return &launch;
  }
  return nullptr;
}

Shot* freeSlot(Board& board) {
  for (int s = 1; s <= maxShots; ++s) {
    if (!board.shots[s].active) return &board.shots[s];
  }
  return nullptr;
}

// The board rows and columns the frame encloses, in screen terms.
bool insideFrame(int row, int column) {
  return row >= 2 && column >= 2 && row <= boardHeight + 1 && column <= boardWidth + 1;
}

// An object hit keeps the shot from going on; a Down shot meets objects in the cell below it.
// Whether the object is still active is not asked, so a removed object's last spot stops shots.
bool hitObjects(GameState& game, int row, int column, int16_t direction) {
  Board& board = game.board;
  bool hit = false;
  const int count = std::clamp<int>(board.objectCount, 0, maxObjects);
  for (int i = 1; i <= count; ++i) {
    const BoardObject& object = board.objects[i];
    const int objectRow = direction == Direction::Down ? object.y : object.y + 1;
    if (object.x + 1 != column || objectRow != row) continue;
    hit = true;
    board.events[i].shotPending = true;
    drawFrame(game.display);
    redrawBoard(game.display);
  }
  return hit;
}

bool hitCreatures(GameState& game, int row, int column) {
  Board& board = game.board;
  bool hit = false;
  const int count = std::clamp<int>(board.creatureCount, 0, maxCreatures);
  for (int i = 1; i <= count; ++i) {
    Creature& c = board.creatures[i];
    if (c.x + 1 != column || c.y + 1 != row || c.alive <= 0) continue;
    hit = true;
    --c.alive;
    if (c.alive <= 0) {
      game.screen.playTune(tunes::creatureShot);
      beatCreature(game);
      refreshScreen(game.display);
    }
  }
  return hit;
}

// Moves the shot one cell when the probe lets it; returns false when the shot ends instead.
// Left, Right and Up shots test the cell they stand in, Down shots the cell below.
bool advance(GameState& game, Shot& shot, int row, int column, int16_t direction) {
  int newRow = row;
  int newColumn = column;
  int probeX = column - 1;
  int probeY = row - 1;
  switch (direction) {
    case Direction::Down:
      if (row == boardHeight + 1) return false;
      probeY = row;
      newRow = row + 1;
      break;
    case Direction::Left:
      newColumn = column - 1;
      break;
    case Direction::Up:
      newRow = row - 1;
      break;
    case Direction::Right:
      newColumn = column + 1;
      break;
    default:
      return false;
  }
  if (probeCell(game, probeX, probeY, ProbeMode::Shot) != ProbeResult::Free) return false;
  shot.row = static_cast<int16_t>(newRow);
  shot.column = static_cast<int16_t>(newColumn);
  refreshScreen(game.display);
  return true;
}

}  // namespace

void fireShot(GameState& game) {
  PlayerState& player = game.board.player;
  if (player.ammo <= 0) {
    postMessage(game, "You have no ammo!!!");
    return;
  }
  // Before the first arrow key there is no direction to fire in: nothing is spent or launched.
  const Launch* launch = launchToward(game.lastDirection);
  if (!launch) return;
  addSaturated(player.ammo, -1);
  drawStatus(game.display);
  Shot* shot = freeSlot(game.board);
  if (!shot) return;  // all 20 in flight: the round is spent all the same
  addSaturated(game.board.shotsInFlight, 1);
  shot->column = saturate16(player.x + launch->dColumn);
  shot->row = saturate16(player.y + launch->dRow);
  shot->direction = launch->direction;
  shot->active = true;
  game.screen.playTune(tunes::shotFired);
}

bool shotStepDue(GameState& game) {
  addSaturated(game.shotPace, 1);
  const int inFlight = game.board.shotsInFlight;
  // Single precision, so three shots step every fourth tick (10 / 3 is not reached by 3).
  return inFlight <= 0 || static_cast<float>(game.shotPace) >= 10.0f / static_cast<float>(inFlight);
}

void stepShot(GameState& game, int s) {
  Shot& shot = game.board.shots[s];
  if (!shot.active) return;
  const int row = shot.row;
  const int column = shot.column;
  const int16_t direction = shot.direction;
  if (!insideFrame(row, column)) {
    shot.active = false;
  } else {
    bool hit = hitObjects(game, row, column, direction);
    hit = hitCreatures(game, row, column) || hit;
    if (hit || !advance(game, shot, row, column, direction)) shot.active = false;
  }
  // Read afresh: a handler run during the probe may have reset the table.
  if (!shot.active && shot.direction > 0) {
    addSaturated(game.board.shotsInFlight, -1);
    shot.direction = 0;
    redrawBoard(game.display);
  }
}

void stepShots(GameState& game) {
  for (int s = 1; s <= maxShots; ++s) {
    if (game.board.shots[s].active) stepShot(game, s);
  }
}

void drawShots(GameState& game) {
  for (int s = 1; s <= maxShots; ++s) {
    const Shot& shot = game.board.shots[s];
    if (!shot.active) continue;
    const int x = shot.column - 1;
    const int y = shot.row - 1;
    // A shot is not drawn over walls, water, objects, creatures or the player, nor on the frame.
    if (!onBoard(x, y) || probeCell(game, x, y, ProbeMode::Creature) != ProbeResult::Free) continue;
    game.screen.setCursor(shot.row, shot.column);
    game.screen.writeLine("o");
  }
}

bool shotsAround(const Board& board) {
  if (board.shotsInFlight > 0) return true;
  for (int s = 1; s <= maxShots; ++s) {
    if (board.shots[s].active) return true;
  }
  return false;
}

}  // namespace tarn
