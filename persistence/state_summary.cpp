#include "state_summary.h"

#include <array>

#include "screen/printable.h"
#include "state_description.h"

namespace tarn {

namespace {

constexpr uint64_t fnvPrime = 1099511628211ULL;

// fnvPrime to the powers 0 to 8: a zero byte only multiplies by the prime, so a byte and the
// zero bytes after it are one multiplication.
constexpr std::array<uint64_t, 9> fnvPrimePowers = [] {
  std::array<uint64_t, 9> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * fnvPrime;
  return powers;
}();

// In the order of Checked, whose fields they name.
constexpr const char* fieldNames[] = {
    "title",   "x",    "y",     "health",    "maxhealth", "ammo",    "score", "gems",
    "torches", "keys", "cells", "creatures", "items",     "objects", "shots", "random"};
static_assert(std::size(fieldNames) == checkedFieldCount);

// The fields that show the player's value itself rather than a checksum.
constexpr bool shownAsNumber(Checked field) {
  return field >= Checked::X && field <= Checked::Torches;
}

// The recording's fields, as describeState visits the state: every slot of a table, in use or
// not, and the grid a column at a time, as the recordings made before have them.
class StateSummer {
 public:
  static constexpr bool reading = false;

  template <typename Visit>
  void record(std::string_view, Visit visit) {
    visit();
  }
  void number(int64_t value, Checked field, Range) { add(field, value); }
  void flag(bool value, Checked field) { add(field, value ? 1 : 0); }
  void text(std::string_view, const std::string& value, Checked field) {
    if (field != Checked::Unchecked) sums_[index(field)].add(value);
  }
  void folder(std::string_view, const std::filesystem::path&) {}
  void random(std::string_view, const GameRandom& random) {
    add(Checked::Random, static_cast<int64_t>(random.state));
    add(Checked::Random, static_cast<int64_t>(random.increment));
  }
  int count(std::string_view, int16_t value, int, Checked field) {
    add(field, value);
    return value;
  }
  // Visited among the slots.
  template <typename Visit>
  void pastTheCount(std::string_view, int, int, Visit) {}
  template <typename Visit>
  void slots(int, int all, Visit visit) {
    for (int i = 1; i <= all; ++i) visit(i);
  }
  template <typename Visit>
  void grid(std::string_view, Visit visit) {
    for (int x = 1; x <= boardWidth; ++x) {
      for (int y = 1; y <= boardHeight; ++y) visit(x, y);
    }
  }
  template <typename Visit>
  void since(int, Visit visit) {
    visit();
  }
  void unusedSlot(int16_t value, Checked field) { add(field, value); }
  void unusedSlot(const std::string& value, Checked field) { text({}, value, field); }

  std::vector<StateField> fields() const {
    std::vector<StateField> fields;
    for (int i = 0; i < checkedFieldCount; ++i) {
      const bool number = shownAsNumber(static_cast<Checked>(i));
      fields.push_back(
          {fieldNames[i], number ? std::to_string(values_[i]) : checksumText(sums_[i].value)});
    }
    return fields;
  }

 private:
  static size_t index(Checked field) { return static_cast<size_t>(field); }
  void add(Checked field, int64_t value) {
    if (field == Checked::Unchecked) return;
    if (shownAsNumber(field)) {
      values_[index(field)] = value;
    } else {
      sums_[index(field)].add(value);
    }
  }

  std::array<Checksum, checkedFieldCount> sums_{};
  std::array<int64_t, checkedFieldCount> values_{};
};

}  // namespace

void Checksum::addBytes(std::string_view bytes) {
  for (const char c : bytes) value = (value ^ static_cast<unsigned char>(c)) * fnvPrime;
}

void Checksum::add(std::string_view text) {
  addBytes(text);
  value = (value ^ 0x100) * fnvPrime;
}

// The eight bytes from the lowest. The recorder sums the whole board before every tick, and most
// of its numbers are small: their highest set byte and the zeros above it go in one step.
void Checksum::add(int64_t number) {
  auto bits = static_cast<uint64_t>(number);
  for (size_t taken = 0;; ++taken, bits >>= 8) {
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
  for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = digits[value & 15];
  return text;
}

std::vector<StateField> summariseState(const PersistentState& state) {
  StateSummer summer;
  describeState(summer, state);
  return summer.fields();
}

const std::vector<std::string>& stateFieldNames() {
  static const std::vector<std::string> names(std::begin(fieldNames), std::end(fieldNames));
  return names;
}

std::string finalStateLine(const PersistentState& state) {
  const PlayerState& p = state.board.player;
  return "\"" + printableText(state.board.boardName, 60) + "\" at " + std::to_string(p.x) + ", " +
         std::to_string(p.y) + ": health " + std::to_string(p.health) + ", ammo " +
         std::to_string(p.ammo) + ", score " + std::to_string(p.score) + ", gems " +
         std::to_string(p.gems) + ", torches " + std::to_string(p.torches);
}

}  // namespace tarn
