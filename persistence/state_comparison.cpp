#include "state_comparison.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "state_description.h"

namespace tarn {

namespace {

// Every value describeState visits, the numbers and the texts each in their order; the texts
// are the state's own, but for the folder's path, which is held here.
struct StateValues {
  std::vector<int64_t> numbers;
  std::vector<std::string_view> texts;
  std::string folder;
};

// About as many as a state holds (the grid's 3042 numbers, the 1510 script lines), so that a
// listing seldom grows its vectors.
constexpr size_t expectedNumbers = 4096;
constexpr size_t expectedTexts = 1600;

// What both a listing and the search for a difference visit: what a save keeps and what a
// recording checks, every slot of a table and slot 0 too.
template <typename Derived>
class EveryValue {
 public:
  static constexpr bool reading = false;

  template <typename Visit>
  void record(std::string_view name, Visit visit) {
    self().enter(name);
    visit();
  }
  void number(int64_t value, Checked, Range) { self().take(value); }
  void flag(bool value, Checked) { self().take(value ? 1 : 0); }
  void text(std::string_view name, const std::string& value, Checked) {
    self().enter(name);
    self().takeText(value);
  }
  void random(std::string_view name, const GameRandom& random) {
    record(name, [&] {
      self().take(static_cast<int64_t>(random.state));
      self().take(static_cast<int64_t>(random.increment));
    });
  }
  int count(std::string_view name, int16_t value, int, Checked) {
    record(name, [&] { self().take(value); });
    return value;
  }
  // Visited among the slots.
  template <typename Visit>
  void pastTheCount(std::string_view, int, int, Visit) {}
  template <typename Visit>
  void slots(int, int all, Visit visit) {
    for (int i = 1; i <= all; ++i) {
      self().enterSlot(i);
      visit(i);
    }
    self().enterSlot(0);
  }
  template <typename Visit>
  void grid(std::string_view name, Visit visit) {
    for (int y = 1; y <= boardHeight; ++y) {
      self().enterSlot(y);
      record(name, [&] {
        for (int x = 1; x <= boardWidth; ++x) visit(x, y);
      });
    }
    self().enterSlot(0);
  }
  template <typename Visit>
  void since(int, Visit visit) {
    visit();
  }
  void unusedSlot(int16_t value, Checked) { self().take(value); }
  void unusedSlot(const std::string& value, Checked) { self().takeText(value); }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
};

class ValueLister : public EveryValue<ValueLister> {
 public:
  explicit ValueLister(StateValues& values) : values_(values) {
    values.numbers.reserve(expectedNumbers);
    values.texts.reserve(expectedTexts);
  }

  void folder(std::string_view name, const std::filesystem::path& path) {
    values_.folder = path.string();
    text(name, values_.folder, Checked::Unchecked);
  }
  void enter(std::string_view) {}
  void enterSlot(int) {}
  void take(int64_t value) { values_.numbers.push_back(value); }
  void takeText(std::string_view value) { values_.texts.push_back(value); }

 private:
  StateValues& values_;
};

// Walks to the first value that differs and says where it stands.
class DifferenceNamer : public EveryValue<DifferenceNamer> {
 public:
  DifferenceNamer(const StateValues& a, const StateValues& b, size_t number, size_t text)
      : a_(a), b_(b), number_(number), text_(text) {}

  void folder(std::string_view name, const std::filesystem::path&) {
    text(name, a_.folder, Checked::Unchecked);
  }
  void enter(std::string_view name) {
    name_ = name;
    position_ = 0;
  }
  // The slot of the table being visited, and that of the table around it.
  void enterSlot(int slot) {
    if (slot == 1) outerSlot_ = slot_;
    slot_ = slot;
    if (slot == 0) {
      slot_ = outerSlot_;
      outerSlot_ = 0;
    }
  }
  void take(int64_t) {
    ++position_;
    if (numbersSeen_++ != number_ || !where_.empty()) return;
    where_ = place() + ": " + shown(a_.numbers, number_) + " against " + shown(b_.numbers, number_);
  }
  void takeText(std::string_view) {
    if (textsSeen_++ != text_ || !where_.empty()) return;
    where_ = place() + ": " + shown(a_.texts, text_) + " against " + shown(b_.texts, text_);
  }
  const std::string& where() const { return where_; }

 private:
  template <typename Value>
  static std::string shown(const std::vector<Value>& values, size_t at) {
    if (at >= values.size()) return "nothing";
    if constexpr (std::is_same_v<Value, int64_t>) {
      return std::to_string(values[at]);
    } else {
      return "\"" + std::string(values[at]) + "\"";
    }
  }
  std::string place() const {
    return std::string(name_) + (slot_ > 0 ? " " + std::to_string(slot_) : "") +
           (outerSlot_ > 0 ? " in slot " + std::to_string(outerSlot_) : "") +
           (position_ > 0 ? ", value " + std::to_string(position_) : "");
  }

  const StateValues& a_;
  const StateValues& b_;
  size_t number_, text_;
  size_t numbersSeen_ = 0, textsSeen_ = 0;
  std::string_view name_;
  int slot_ = 0;
  int outerSlot_ = 0;
  int position_ = 0;
  std::string where_;
};

template <typename Value>
size_t firstDifferingIndex(const std::vector<Value>& a, const std::vector<Value>& b) {
  const size_t shorter = std::min(a.size(), b.size());
  return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first -
                             a.begin());
}

}  // namespace

std::string firstDifference(const PersistentState& a, const PersistentState& b) {
  StateValues ofA, ofB;
  ValueLister listA(ofA);
  describeState(listA, a);
  ValueLister listB(ofB);
  describeState(listB, b);
  if (ofA.numbers == ofB.numbers && ofA.texts == ofB.texts) return "";
  DifferenceNamer namer(ofA, ofB, firstDifferingIndex(ofA.numbers, ofB.numbers),
                        firstDifferingIndex(ofA.texts, ofB.texts));
  describeState(namer, a);
  return namer.where().empty() ? "the other has more values" : namer.where();
}

}  // namespace tarn
