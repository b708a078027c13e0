#include "probe.h"

#include <algorithm>

#include "adventure.h"
#include "items.h"
#include "message.h"
#include "tunes.h"
#include "view/renderer.h"
#include "world/saturate.h"

namespace tarn {

namespace {

// What a terrain kind answers to each kind of mover; kinds not listed are free for everyone.
struct TerrainRule {
  int16_t kind;
  ProbeResult player, shot, creature;
};

constexpr ProbeResult F = ProbeResult::Free;
constexpr ProbeResult Y = ProbeResult::Blocked;

constexpr TerrainRule terrainRules[] = {
    {TerrainKind::Normal, Y, Y, Y},    {TerrainKind::Space, F, F, F},
    {TerrainKind::Solid, Y, Y, Y},     {TerrainKind::Fake, F, F, F},
    {TerrainKind::Breakable, Y, Y, Y}, {TerrainKind::Line, Y, Y, Y},
    {TerrainKind::Water, Y, F, Y},     {TerrainKind::DoubleLines, Y, Y, Y},
    {TerrainKind::Passage, F, F, F},
};

ProbeResult terrainResult(int kind, ProbeMode mode) {
  for (const TerrainRule& rule : terrainRules) {
    if (rule.kind != kind) continue;
    switch (mode) {
      case ProbeMode::Player:
        return rule.player;
      case ProbeMode::Shot:
        return rule.shot;
      case ProbeMode::Creature:
        return rule.creature;
    }
  }
  return ProbeResult::Free;
}

// The side effects of entering a kind of terrain, which come with its answer.
void enterTerrain(GameState& game, int x, int y, int kind, ProbeMode mode) {
  if (kind == TerrainKind::Breakable && mode == ProbeMode::Shot) {
    // Keeps its colours; the redraw that ends the shot paints it anew.
    game.board.cell(x, y).kind = TerrainKind::Fake;
    game.screen.playTune(tunes::wallBroken);
  } else if (kind == TerrainKind::Water && mode == ProbeMode::Player) {
    game.screen.playTune(tunes::blockedByWater);
    postMessage(game, "Your way is blocked by water!");
  } else if (kind == TerrainKind::Passage && mode == ProbeMode::Player) {
    game.screen.playTune(tunes::passage);
  }
}

// A removed object leaves a passable spot, even on a wall; of two objects on one cell the later
// one decides.
ProbeResult probeObjects(GameState& game, int x, int y, ProbeMode mode, ProbeResult result) {
  Board& board = game.board;
  const int count = std::clamp<int>(board.objectCount, 0, maxObjects);
  for (int i = 1; i <= count; ++i) {
    const BoardObject& object = board.objects[i];
    if (object.x != x || object.y != y) continue;
    if (object.active > 0) {
      result = ProbeResult::Blocked;
      if (mode == ProbeMode::Player) board.events[i].touchPending = true;
    } else {
      result = ProbeResult::Free;
    }
  }
  return result;
}

void runIntoCreature(GameState& game, Creature& creature) {
  PlayerState& player = game.board.player;
  beatCreature(game);
  addSaturated(player.health, -10);
  creature.alive = 0;
  game.screen.playTune(tunes::playerHitsCreature);
  refreshScreen(game.display);
}

// Every creature record on the cell counts, dead or alive; players and shots pass over them.
ProbeResult probeCreatures(GameState& game, int x, int y, ProbeMode mode, ProbeResult result) {
  Board& board = game.board;
  const int count = std::clamp<int>(board.creatureCount, 0, maxCreatures);
  for (int i = 1; i <= count; ++i) {
    Creature& creature = board.creatures[i];
    if (creature.x != x || creature.y != y) continue;
    result = mode == ProbeMode::Creature ? ProbeResult::Creature : ProbeResult::Free;
    if (mode == ProbeMode::Player && creature.kind > 0) runIntoCreature(game, creature);
  }
  return result;
}

}  // namespace

ProbeResult probeCell(GameState& game, int x, int y, ProbeMode mode) {
  const int kind = game.board.cell(x, y).kind;
  // Two waiting keys are dropped per probe, so a held arrow key does not queue up moves.
  game.screen.pollKey();
  ProbeResult result = terrainResult(kind, mode);
  enterTerrain(game, x, y, kind, mode);
  const PlayerState& player = game.board.player;
  if (mode == ProbeMode::Creature && player.x == x && player.y == y) result = ProbeResult::Player;
  result = probeObjects(game, x, y, mode, result);
  game.screen.pollKey();
  if (mode == ProbeMode::Player) result = collectItems(game, x, y, result);
  return probeCreatures(game, x, y, mode, result);
}

}  // namespace tarn
