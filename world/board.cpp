/*
 * Puts a board into its starting state, keeps the player's values in range and answers lookups of
 * cells, key colours and object slots. resetBoard works on the tables in place and leaves the
 * game-only tables alone for the editor. The two key lookups share one colour table, so slots 1 to
 * 5 map there and back.
 */
#include "board.h"

namespace tarn {

namespace {

// The index is the slot: colour 14 gives slot 3, and slot 3 gives 14. Entry 0 is a filler.
constexpr std::array<int, keyColourCount + 1> keyColours{0, 1, 2, 14, 15, 5};

void resetPlayer(PlayerState& player) {
  player.health = 100;
  player.maxHealth = 100;
  player.ammo = 0;
  player.score = 0;
  player.keys.fill(flagFalse);
  player.x = 1;
  player.y = 1;
}

void resetObjects(Board& board, Program program) {
  for (int i = 1; i <= maxObjects; ++i) {
    BoardObject& object = board.objects[i];
    if (program == Program::Game) {
      board.events[i] = ObjectEvents{};
      object.currentLine = 0;
    }
    object.cycle = 0;
    object.tick = 0;
    object.name = std::string(objectNameLength, ' ');
    object.x = 0;
    object.y = 0;
    object.foreground = 0;
    object.background = 0;
    object.glyph = 0;
    // Together with the position 0, 0 this makes objectSlotInUse false for the slot.
    object.lineCount = -1;
    object.active = 0;
    for (int line = 1; line <= maxScriptLines; ++line) board.scriptLines[i][line].clear();
  }
}

}  // namespace

Cell& Board::cell(int x, int y) {
  if (!onBoard(x, y)) {
    // Cleared on every stray call, so what was written to an earlier off-board position is not
    // read back.
    outside_ = Cell{};
    return outside_;
  }
  return cells[x][y];
}

const Cell& Board::cell(int x, int y) const {
  if (!onBoard(x, y)) {
    outside_ = Cell{};
    return outside_;
  }
  return cells[x][y];
}

void limitPlayerValues(PlayerState& p) {
  if (p.health < 0) p.health = 0;
  if (p.maxHealth > 10000) p.maxHealth = 10000;
  // The maximum is settled before health is capped by it: health 50 with maximum 0 ends as 1 of 1.
  if (p.maxHealth <= 0) p.maxHealth = 1;
  if (p.health > p.maxHealth) p.health = p.maxHealth;
  if (p.ammo < 0) p.ammo = 0;
  if (p.ammo > 10000) p.ammo = 10000;
  if (p.torches > 10000) p.torches = 10000;
  if (p.score > 30000) p.score = 30000;
  if (p.score < 0) p.score = 0;
}

bool objectSlotInUse(const BoardObject& object) {
  return object.x != 0 || object.y != 0 || object.lineCount > 0;
}

bool isKeyOrDoor(int itemKind) {
  return itemKind == ItemKind::Key || itemKind == ItemKind::Door;
}

int keySlotOfColour(int colour) {
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    if (keyColours[slot] == colour) return slot;
  }
  return 0;
}

int keyColourOfSlot(int slot) {
  return slot >= 1 && slot <= keyColourCount ? keyColours[slot] : 0;
}

void resetBoard(Board& board, Program program) {
  resetPlayer(board.player);
  board.boardName.clear();
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) board.cells[x][y] = Cell{TerrainKind::Space, 0, 0};
  }
  if (program == Program::Game) {
    board.shots.fill(Shot{});
    board.shotsInFlight = 0;
  }
  board.itemCount = maxItems;
  for (int i = 1; i <= maxItems; ++i) board.items[i] = Item{};
  board.creatureCount = maxCreatures;
  for (int i = 1; i <= maxCreatures; ++i) {
    const int16_t alive = board.creatures[i].alive;  // the reset leaves it as it was
    board.creatures[i] = Creature{};
    board.creatures[i].alive = alive;
  }
  // The editor counts all ten blank slots, the game none until a load sets the count.
  board.objectCount = program == Program::Game ? 0 : maxObjects;
  resetObjects(board, program);
}

}  // namespace tarn
