// The one board each program holds: fixed tables with 1-based slots and counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarn {

constexpr int boardWidth = 78;
constexpr int boardHeight = 13;
constexpr int maxItems = 50;
constexpr int maxCreatures = 50;
constexpr int maxObjects = 10;
constexpr int maxScriptLines = 150;
constexpr int maxShots = 20;
constexpr int keyColourCount = 5;
constexpr int objectNameLength = 15;

// Truth values kept in integers: -1 is true, 0 false (as stored in board files).
constexpr int16_t flagTrue = -1;
constexpr int16_t flagFalse = 0;

// Both programs share the model but differ in a few listed steps.
enum class Program { Game, Editor };

struct TerrainKind {
  enum : int16_t {
    Normal = 1,
    Space = 2,
    Solid = 3,
    Fake = 4,
    Breakable = 5,
    Line = 6,
    Water = 7,
    DoubleLines = 19,
    Passage = 20,
  };
};

struct CreatureKind {
  enum : int16_t { None = 0, StillFace = 1, StillFaceDark = 2, Ruffian = 3, Wanderer = 4 };
};

struct ItemKind {
  enum : int16_t { None = 0, Ammo = 1, Torch = 2, Gem = 3, Key = 4, Door = 5 };
};

struct Cell {
  int16_t kind = TerrainKind::Space;
  int16_t foreground = 0;
  int16_t background = 0;
  bool operator==(const Cell&) const = default;
};

struct Creature {
  int16_t alive = 0;
  int16_t foreground = 0;
  int16_t background = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t kind = CreatureKind::None;
  int16_t reserved1 = 0;
  int16_t reserved2 = 0;
  int16_t timer = 1;  // game only
  bool operator==(const Creature&) const = default;
};

struct Item {
  int16_t foreground = 0;
  int16_t background = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t kind = ItemKind::None;
  bool operator==(const Item&) const = default;
};

struct BoardObject {
  std::string name = std::string(objectNameLength, ' ');
  int16_t glyph = 0;
  int16_t foreground = 0;
  int16_t background = 0;
  int16_t lineCount = -1;
  int16_t x = 0;
  int16_t y = 0;
  int16_t currentLine = 0;  // game only
  int16_t active = 0;
  int16_t cycle = 0;  // game only
  int16_t tick = 0;   // game only
  bool operator==(const BoardObject&) const = default;
};

// An object's pause ("/i") lets its step opportunities pass while idleCount counts them; at this
// count it starts again at 0 and the object steps.
constexpr int16_t idleOpportunities = 100;

// Game only, one per object slot; never stored.
struct ObjectEvents {
  bool shotPending = false;
  bool touchPending = false;
  int16_t idleCount = 0;
  bool operator==(const ObjectEvents&) const = default;
};

// Game only: one shot in flight, in screen coordinates (board + 1).
struct Shot {
  int16_t row = 0;
  int16_t column = 0;
  int16_t direction = 0;
  bool active = false;
  bool operator==(const Shot&) const = default;
};

struct PlayerState {
  int16_t x = 1;
  int16_t y = 1;
  int16_t health = 100;
  int16_t maxHealth = 100;
  int16_t ammo = 0;
  int16_t score = 0;
  int16_t gems = 0;
  int16_t torches = 0;
  std::array<int16_t, keyColourCount + 1> keys{};  // slots 1..5, -1 held
  bool operator==(const PlayerState&) const = default;
};

struct Board {
  // Slot 0 of every table (and row/column 0 of the grid) is never used.
  std::array<std::array<Cell, boardHeight + 1>, boardWidth + 1> cells{};
  std::array<Item, maxItems + 1> items{};
  std::array<Creature, maxCreatures + 1> creatures{};
  std::array<BoardObject, maxObjects + 1> objects{};
  std::array<std::array<std::string, maxScriptLines + 1>, maxObjects + 1> scriptLines{};
  int16_t itemCount = maxItems;
  int16_t creatureCount = maxCreatures;
  int16_t objectCount = 0;
  std::string boardName;
  float formatVersion = 1.71f;
  PlayerState player;

  // Game-only tables.
  std::array<ObjectEvents, maxObjects + 1> events{};
  std::array<Shot, maxShots + 1> shots{};
  int16_t shotsInFlight = 0;

  // Off-board coordinates reach a scratch cell, so a stray position never indexes past the grid.
  Cell& cell(int x, int y);
  const Cell& cell(int x, int y) const;

 private:
  mutable Cell outside_;
};

inline bool onBoard(int x, int y) {
  return x >= 1 && x <= boardWidth && y >= 1 && y <= boardHeight;
}

// The ranges the game keeps the player's values in (it applies them whenever the status panel is
// drawn), in this order: health 0.., maximum health 1..10000, health at most the maximum, ammo
// 0..10000, torches at most 10000, score 0..30000.
void limitPlayerValues(PlayerState& player);

// The editor writes all ten object slots; one it never placed an object in, or emptied again,
// stands at 0, 0 without script lines. Neither program draws or runs such a slot.
bool objectSlotInUse(const BoardObject& object);

// Keys and doors: the two items whose colour names a key slot.
bool isKeyOrDoor(int itemKind);
// The key slot 1..5 of a key or door colour, or 0 for a colour that has none.
int keySlotOfColour(int colour);
// The colour of key slot 1..5, or 0 for any other slot.
int keyColourOfSlot(int slot);

void resetBoard(Board& board, Program program);

}  // namespace tarn
