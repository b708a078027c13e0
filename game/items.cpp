#include "items.h"

#include <algorithm>
#include <string>

#include "tunes.h"
#include "world/saturate.h"
#include "world/thing_names.h"

namespace tarn {

namespace {

// The counts as the status panel shows them, which cuts ammunition and torches back.
constexpr int16_t mostCounted = 10000;

bool keyHeld(const PlayerState& player, int slot) {
  return slot > 0 && player.keys[slot] != flagFalse;
}

// The player's own line in the message log; the status line stays as it is.
void logForPlayer(GameState& game, const std::string& line) {
  logLine(game.messageLog, playerSpeaker, line);
}

std::string inAll(int count) {
  return std::to_string(count) + " in all.";
}

// "the yellow key", "the yellow door": the item's name with the article of the one in question.
std::string theItem(const Item& item) {
  return "the" + itemName(item).substr(1);
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

void takeAmmo(GameState& game) {
  game.screen.playTune(tunes::ammoTaken);
  int16_t& ammo = game.board.player.ammo;
  addSaturated(ammo, 5);
  logForPlayer(game, "Took ammunition, five rounds: " + inAll(std::min(ammo, mostCounted)));
}

void takeTorch(GameState& game) {
  game.screen.playTune(tunes::torchTaken);
  int16_t& torches = game.board.player.torches;
  addSaturated(torches, 1);
  logForPlayer(game, "Took a torch: " + inAll(std::min(torches, mostCounted)));
}

void takeGem(GameState& game) {
  PlayerState& player = game.board.player;
  game.screen.playTune(tunes::gemTaken);
  addSaturated(player.score, 10);
  addSaturated(player.health, 1);
  addSaturated(player.maxHealth, 1);
  addSaturated(player.gems, 1);
  logForPlayer(game, "Took a gem: " + inAll(player.gems));
}

// Why a key stays where it is: one of its colour is held, or no key of its colour can be held.
void logKeyLeft(GameState& game, const Item& item, int slot) {
  const std::string key = capitalised(itemName(item));
  logForPlayer(game, slot > 0 ? key + ": you hold one already." : key + ": it cannot be taken.");
}

// Why a door stays shut: its key is not held, or no key opens a door of its colour.
void logDoorShut(GameState& game, const Item& item, int slot) {
  const std::string door = capitalised(itemName(item));
  if (slot == 0) {
    logForPlayer(game, door + ": no key opens it.");
  } else {
    logForPlayer(game,
                 door + ": you have no " + std::string(colourName(item.foreground)) + " key.");
  }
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
    logForPlayer(game, "Took " + theItem(item) + ".");
  }
  if (taken) {
    game.screen.playTune(tunes::keyTaken);
  } else {
    result = ProbeResult::Blocked;
    game.screen.playTune(tunes::keyRefused);
    logKeyLeft(game, item, slot);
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
    const std::string colour(colourName(item.foreground));
    logForPlayer(game, "Opened " + theItem(item) + " with the " + colour + " key.");
  }
  if (taken) {
    game.screen.playTune(tunes::doorOpened);
  } else {
    result = ProbeResult::Blocked;
    game.screen.playTune(tunes::doorLocked);
    logDoorShut(game, item, slot);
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
