/*
 * Reduces a game to name and value pairs: the player's numbers stay decimal text, while the title,
 * keys, tables and generator each go through a Checksum of their own. The add functions walk one
 * table each in a fixed order and feed it to the running sum, which checksumText then prints.
 * FNV-1a depends on the order of its input, so a changed walk or an added field gives other values
 * for the same state. finalStateLine reads the game directly and uses no checksum.
 */
#include "state_summary.h"

#include <array>

#include "screen/printable.h"

namespace tarn {

namespace {

constexpr uint64_t fnvPrime = 1099511628211ULL;

// fnvPrime to the powers 0 to 8: a zero byte only multiplies by the prime, so a byte and the
// zero bytes after it are one multiplication.
constexpr std::array<uint64_t, 9> fnvPrimePowers = [] {
  std::array<uint64_t, 9> powers{1};
  // Unsigned overflow wraps modulo 2^64, as in the byte-by-byte steps, so one power equals that
  // many single multiplications.
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * fnvPrime;
  return powers;
}();

// Paired by index with the values in summariseState; the static_assert there compares the lengths,
// not the order.
constexpr const char* fieldNames[] = {
    "title",   "x",    "y",     "health",    "maxhealth", "ammo",    "score", "gems",
    "torches", "keys", "cells", "creatures", "items",     "objects", "shots", "random"};

void addCells(Checksum& sum, const Board& board) {
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      const Cell& cell = board.cells[x][y];
      for (int16_t value : {cell.kind, cell.foreground, cell.background}) sum.add(value);
    }
  }
}

// Every slot counts, alive or not, so what a dead creature left in its slot is part of the
// checksum too.
void addCreatures(Checksum& sum, const Board& board) {
  sum.add(board.creatureCount);
  for (int i = 1; i <= maxCreatures; ++i) {
    const Creature& c = board.creatures[i];
    for (int16_t value : {c.alive, c.foreground, c.background, c.x, c.y, c.kind, c.timer}) {
      sum.add(value);
    }
  }
}

void addItems(Checksum& sum, const Board& board) {
  sum.add(board.itemCount);
  for (int i = 1; i <= maxItems; ++i) {
    const Item& item = board.items[i];
    for (int16_t value : {item.foreground, item.background, item.x, item.y, item.kind}) {
      sum.add(value);
    }
  }
}

void addObjects(Checksum& sum, const Board& board) {
  sum.add(board.objectCount);
  for (int i = 1; i <= maxObjects; ++i) {
    const BoardObject& o = board.objects[i];
    sum.add(o.name);
    for (int16_t value : {o.glyph, o.foreground, o.background, o.lineCount, o.x, o.y, o.currentLine,
                          o.active, o.cycle, o.tick}) {
      sum.add(value);
    }
    const ObjectEvents& events = board.events[i];
    for (int value : {int{events.shotPending}, int{events.touchPending}, int{events.idleCount}}) {
      sum.add(value);
    }
    for (const std::string& line : board.scriptLines[i]) sum.add(line);
  }
}

void addShots(Checksum& sum, const Board& board) {
  sum.add(board.shotsInFlight);
  for (int i = 1; i <= maxShots; ++i) {
    const Shot& shot = board.shots[i];
    for (int value : {int{shot.row}, int{shot.column}, int{shot.direction}, int{shot.active}}) {
      sum.add(value);
    }
  }
}

// Starts from a fresh Checksum, so a difference in one table shows in that table's field and no
// other.
template <typename Adder>
std::string tableChecksum(const Board& board, Adder add) {
  Checksum sum;
  add(sum, board);
  return checksumText(sum.value);
}

}  // namespace

void Checksum::addBytes(std::string_view bytes) {
  for (const char c : bytes) value = (value ^ static_cast<unsigned char>(c)) * fnvPrime;
}

void Checksum::add(std::string_view text) {
  addBytes(text);
  // 0x100 is more than a byte can hold, so this step cannot be mistaken for a character; even an
  // empty text takes it.
  value = (value ^ 0x100) * fnvPrime;
}

// The eight bytes from the lowest. The recorder sums the whole board before every tick, and most
// of its numbers are small: their highest set byte and the zeros above it go in one step.
void Checksum::add(int64_t number) {
  auto bits = static_cast<uint64_t>(number);
  for (size_t taken = 0;; ++taken, bits >>= 8) {
    // For 300 (0x12c) the first pass takes 0x2c with one prime and the second takes 1 with the
    // seventh power, eight multiplications in all. Zero takes the eighth power at once, and a
    // negative number, sign-extended to 64 bits, goes on to its eighth byte.
    if ((bits >> 8) == 0) {
      value = (value ^ bits) * fnvPrimePowers[8 - taken];
      return;
    }
    value = (value ^ (bits & 0xff)) * fnvPrime;
  }
}

// Sixteen lower-case hexadecimal digits, as printf's %016llx writes them (a state line has six).
std::string checksumText(uint64_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Filled from the right, lowest four bits first. The test comes before the decrement, so index 0
  // is still written and the unsigned i is not used after it wraps. 31 gives fourteen zeros and
  // "1f".
  for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = digits[value & 15];
  return text;
}

std::vector<StateField> summariseState(const GameState& game) {
  const Board& board = game.board;
  const PlayerState& p = board.player;
  Checksum title;
  title.add(board.boardName);
  Checksum keys;
  for (int16_t key : p.keys) keys.add(key);
  Checksum random;
  // The cast keeps the bit pattern, and add turns it back into the same 64 bits.
  random.add(static_cast<int64_t>(game.random.state));
  random.add(static_cast<int64_t>(game.random.increment));
  auto number = [](int value) { return std::to_string(value); };
  const std::string values[] = {
      checksumText(title.value),
      number(p.x),
      number(p.y),
      number(p.health),
      number(p.maxHealth),
      number(p.ammo),
      number(p.score),
      number(p.gems),
      number(p.torches),
      checksumText(keys.value),
      tableChecksum(board, addCells),
      tableChecksum(board, addCreatures),
      tableChecksum(board, addItems),
      tableChecksum(board, addObjects),
      tableChecksum(board, addShots),
      checksumText(random.value),
  };
  static_assert(std::size(values) == std::size(fieldNames));
  std::vector<StateField> fields;
  for (size_t i = 0; i < std::size(values); ++i) fields.push_back({fieldNames[i], values[i]});
  return fields;
}

const std::vector<std::string>& stateFieldNames() {
  static const std::vector<std::string> names(std::begin(fieldNames), std::end(fieldNames));
  return names;
}

std::string finalStateLine(const GameState& game) {
  const PlayerState& p = game.board.player;
  return "\"" + printableText(game.board.boardName, 60) + "\" at " + std::to_string(p.x) + ", " +
         std::to_string(p.y) + ": health " + std::to_string(p.health) + ", ammo " +
         std::to_string(p.ammo) + ", score " + std::to_string(p.score) + ", gems " +
         std::to_string(p.gems) + ", torches " + std::to_string(p.torches);
}

}  // namespace tarn
