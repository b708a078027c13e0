#include "creatures.h"

#include <algorithm>

#include "adventure.h"
#include "tunes.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

// The step numbering of a creature's draw, 1..4: up, right, down, left.
struct CreatureStep {
  int dx, dy;
};
constexpr CreatureStep creatureSteps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool stepAllowed(const Creature& c, int d) {
  switch (d) {
    case 1:
      return c.y > 1;
    case 2:
      return c.x < boardWidth;
    case 3:
      return c.y < boardHeight;
    default:
      return c.x > 1;
  }
}

bool wanders(const Creature& c) {
  return c.kind == CreatureKind::Ruffian || c.kind == CreatureKind::Wanderer;
}

void attackPlayer(GameState& game, Creature& c) {
  PlayerState& player = game.board.player;
  c.alive = 0;
  game.screen.playTune(tunes::creatureHitsPlayer);
  addSaturated(player.health, -10);
  beatCreature(game);
  refreshScreen(game.display);
}

void drawCreature(GameState& game, const Creature& c) {
  drawAtBoardCell(game.screen, c.x, c.y, creatureGlyph(c.kind), c.foreground, c.background);
  game.screen.setColour(15, 1);
}

int creatureSlots(const Board& board) {
  return std::clamp<int>(board.creatureCount, 0, maxCreatures);
}

}  // namespace

std::optional<ProbeResult> moveCreature(GameState& game, int n) {
  Creature& c = game.board.creatures[n];
  const int d = randomBetween(game.random, 1, 4);
  const CreatureStep step = creatureSteps[d - 1];
  const int x = c.x + step.dx;
  const int y = c.y + step.dy;
  // A creature that a file put off the board is never probed off it either.
  if (!stepAllowed(c, d) || !onBoard(x, y)) return std::nullopt;
  const ProbeResult result = probeCell(game, x, y, ProbeMode::Creature);
  if (result == ProbeResult::Free) {
    const int leftX = c.x;
    const int leftY = c.y;
    c.x = static_cast<int16_t>(x);
    c.y = static_cast<int16_t>(y);
    // Whatever the creature stood on shows again at once, not at the next refresh.
    drawBoardCell(game.display, leftX, leftY);
  }
  return result;
}

void creatureTurn(GameState& game, int n) {
  Creature& c = game.board.creatures[n];
  addSaturated(c.timer, 1);
  if (c.timer > 0) {
    if (c.timer == 100) c.timer = -1;
    return;
  }
  std::optional<ProbeResult> result = ProbeResult::Creature;
  if (wanders(c)) result = moveCreature(game, n);
  if (result == ProbeResult::Player) attackPlayer(game, c);
  if (result == ProbeResult::Free) drawCreature(game, c);
}

void runCreatureTurns(GameState& game) {
  const int count = creatureSlots(game.board);
  for (int i = 1; i <= count; ++i) creatureTurn(game, i);
}

void sweepDeadCreatures(GameState& game) {
  Board& board = game.board;
  const int count = creatureSlots(board);
  for (int i = 1; i <= count; ++i) {
    if (board.creatures[i].alive <= 0) board.creatures[i].kind = CreatureKind::None;
  }
}

// The timer counts up by one a tick and the turn acts when it reaches 0 or less; a timer that
// reaches 100 starts again from -1, and one past 100 never comes back.
int64_t ticksUntilCreaturesAct(const Board& board, int64_t limit) {
  int64_t first = limit;
  const int count = creatureSlots(board);
  for (int i = 1; i <= count; ++i) {
    const Creature& c = board.creatures[i];
    if (!wanders(c) || c.timer >= 100) continue;
    first = std::min<int64_t>(first, c.timer < 0 ? 1 : 101 - c.timer);
  }
  return first;
}

}  // namespace tarn
