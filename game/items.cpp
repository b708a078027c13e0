#include "items.h"

#include <algorithm>

#include "tunes.h"
#include "world/saturate.h"

namespace tarn {

namespace {

bool keyHeld(const PlayerState& player, int slot) {
  return slot > 0 && player.keys[slot] != flagFalse;
}

void takeAmmo(GameState& game) {
  game.screen.playTune(tunes::ammoTaken);
  addSaturated(game.board.player.ammo, 5);
}

void takeTorch(GameState& game) {
  game.screen.playTune(tunes::torchTaken);
  addSaturated(game.board.player.torches, 1);
}

void takeGem(GameState& game) {
  PlayerState& player = game.board.player;
  game.screen.playTune(tunes::gemTaken);
  addSaturated(player.score, 10);
  addSaturated(player.health, 1);
  addSaturated(player.maxHealth, 1);
  addSaturated(player.gems, 1);
}

// A key whose colour is already held is refused. The tune follows the probe's flag, not this
// key alone: once something on the cell was taken, a later key plays its collection tune.
// Returns the probe's flag afterwards.
bool takeKey(GameState& game, const Item& item, bool taken, ProbeResult& result) {
  PlayerState& player = game.board.player;
  const int slot = keySlotOfColour(item.foreground);
  if (slot > 0 && !keyHeld(player, slot)) {
    player.keys[slot] = flagTrue;
    taken = true;
  }
  if (taken) {
    game.screen.playTune(tunes::keyTaken);
  } else {
    result = ProbeResult::Blocked;
    game.screen.playTune(tunes::keyRefused);
  }
  return taken;
}

// A door opens only with the key of its colour, which it uses up.
bool openDoor(GameState& game, const Item& item, bool taken, ProbeResult& result) {
  PlayerState& player = game.board.player;
  const int slot = keySlotOfColour(item.foreground);
  if (keyHeld(player, slot)) {
    player.keys[slot] = flagFalse;
    taken = true;
  }
  if (taken) {
    game.screen.playTune(tunes::doorOpened);
  } else {
    result = ProbeResult::Blocked;
    game.screen.playTune(tunes::doorLocked);
  }
  return taken;
}

}  // namespace

ProbeResult collectItems(GameState& game, int x, int y, ProbeResult result) {
  Board& board = game.board;
  // Belongs to the whole probe: once one item is taken, every later one on the cell goes too.
  bool taken = false;
  const int count = std::clamp<int>(board.itemCount, 0, maxItems);
  for (int i = 1; i <= count; ++i) {
    Item& item = board.items[i];
    if (item.x != x || item.y != y) continue;
    switch (item.kind) {
      case ItemKind::Ammo:
        takeAmmo(game);
        taken = true;
        break;
      case ItemKind::Torch:
        takeTorch(game);
        taken = true;
        break;
      case ItemKind::Gem:
        takeGem(game);
        taken = true;
        break;
      case ItemKind::Key:
        taken = takeKey(game, item, taken, result);
        break;
      case ItemKind::Door:
        taken = openDoor(game, item, taken, result);
        break;
      default:
        break;
    }
    if (taken) {
      item.kind = ItemKind::None;
      result = ProbeResult::Free;
    }
  }
  return result;
}

}  // namespace tarn
