// The table of keys: every key's name and form as written out here by hand, the names of the
// other characters, the forms no key has, and the Alt+F keys that meet the arrows once lowered.
#include "screen/key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screen/text_screen.h"

namespace tarn {
namespace {

// Builds the two-byte form of an extended key: a zero byte, then the code, so scan(72) is 0
// followed by 'H'. The braced list keeps the zero; a string built from a plain literal would end
// at it.
std::string scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}

struct Expected {
  const char* name;
  InputEvent key;
  std::string form;
};

InputEvent editing(EditingKey key) {
  return InputEvent::ofEditing(key);
}

// The order is part of the test, since rows are matched with namedKeys() by index. The codes are
// not one run: f1 to f10 take 59 to 68, f11 and f12 jump to 133 and 134, and Alt with f1 to f10
// takes 104 to 113.
const std::vector<Expected> everyNamedKey = {
    {"space", InputEvent::ofCharacter(' '), " "},
    {"enter", InputEvent::ofCharacter('\r'), "\r"},
    {"esc", InputEvent::ofCharacter(27), "\x1b"},
    {"backspace", InputEvent::ofCharacter(8), "\b"},
    {"tab", InputEvent::ofCharacter(9), "\t"},
    {"up", editing(EditingKey::Up), scan(72)},
    {"down", editing(EditingKey::Down), scan(80)},
    {"left", editing(EditingKey::Left), scan(75)},
    {"right", editing(EditingKey::Right), scan(77)},
    {"home", editing(EditingKey::Home), scan(71)},
    {"end", editing(EditingKey::End), scan(79)},
    {"pageup", editing(EditingKey::PageUp), scan(73)},
    {"pagedown", editing(EditingKey::PageDown), scan(81)},
    {"insert", editing(EditingKey::Insert), scan(82)},
    {"delete", editing(EditingKey::Delete), scan(83)},
    {"centre", editing(EditingKey::Centre), scan(76)},
    {"shift-tab", editing(EditingKey::ShiftTab), scan(15)},
    {"f1", InputEvent::ofFunction(1), scan(59)},
    {"f2", InputEvent::ofFunction(2), scan(60)},
    {"f3", InputEvent::ofFunction(3), scan(61)},
    {"f4", InputEvent::ofFunction(4), scan(62)},
    {"f5", InputEvent::ofFunction(5), scan(63)},
    {"f6", InputEvent::ofFunction(6), scan(64)},
    {"f7", InputEvent::ofFunction(7), scan(65)},
    {"f8", InputEvent::ofFunction(8), scan(66)},
    {"f9", InputEvent::ofFunction(9), scan(67)},
    {"f10", InputEvent::ofFunction(10), scan(68)},
    {"f11", InputEvent::ofFunction(11), scan(133)},
    {"f12", InputEvent::ofFunction(12), scan(134)},
    {"alt-f1", InputEvent::ofFunction(1, true), scan(104)},
    {"alt-f2", InputEvent::ofFunction(2, true), scan(105)},
    {"alt-f3", InputEvent::ofFunction(3, true), scan(106)},
    {"alt-f4", InputEvent::ofFunction(4, true), scan(107)},
    {"alt-f5", InputEvent::ofFunction(5, true), scan(108)},
    {"alt-f6", InputEvent::ofFunction(6, true), scan(109)},
    {"alt-f7", InputEvent::ofFunction(7, true), scan(110)},
    {"alt-f8", InputEvent::ofFunction(8, true), scan(111)},
    {"alt-f9", InputEvent::ofFunction(9, true), scan(112)},
    {"alt-f10", InputEvent::ofFunction(10, true), scan(113)},
};

// Takes each row both ways, from key to form and name and back, so two keys sharing a form would
// show here. The size check must be an ASSERT: the loop indexes namedKeys() by row number and
// would read past the end of a shorter table.
TEST(KeyTable, EveryKeyHasItsNameAndForm) {
  ASSERT_EQ(namedKeys().size(), everyNamedKey.size()) << "a key without its case here";
  for (size_t i = 0; i < everyNamedKey.size(); ++i) {
    const Expected& want = everyNamedKey[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(namedKeys()[i].name, want.name);
    EXPECT_EQ(namedKeys()[i].key, want.key);
    EXPECT_EQ(keyForm(want.key), want.form);
    EXPECT_EQ(keyOfForm(want.form), want.key);
    EXPECT_EQ(keyName(want.key), want.name);
    EXPECT_EQ(keyOfName(want.name), want.key);
  }
}

TEST(KeyTable, TheFormsTheProgramsCompareAgainstAreTheTables) {
  const std::pair<std::string, std::string> forms[] = {
      {keys::Up, scan(72)},        {keys::Down, scan(80)},     {keys::Left, scan(75)},
      {keys::Right, scan(77)},     {keys::Home, scan(71)},     {keys::End, scan(79)},
      {keys::PageUp, scan(73)},    {keys::PageDown, scan(81)}, {keys::Insert, scan(82)},
      {keys::Delete, scan(83)},    {keys::F1, scan(59)},       {keys::F2, scan(60)},
      {keys::F3, scan(61)},        {keys::F4, scan(62)},       {keys::altF(1), scan(104)},
      {keys::altF(10), scan(113)}, {keys::Enter, "\r"},        {keys::Esc, "\x1b"},
      {keys::Backspace, "\b"},     {keys::Tab, "\t"},          {keys::Space, " "},
  };
  for (const auto& [form, expected] : forms) EXPECT_EQ(form, expected);
}

// Characters outside the table are named by an x and two lower-case hex digits, even printable
// ones: 'Z' is 90, so x5a, and 1 is padded to x01. Their form is the single byte itself.
TEST(KeyTable, OtherCharactersAreNamedByTheirCodes) {
  const std::pair<int, const char*> cases[] = {{'a', "x61"}, {'Z', "x5a"},  {1, "x01"},
                                               {127, "x7f"}, {0x82, "x82"}, {255, "xff"}};
  for (const auto& [code, name] : cases) {
    const InputEvent key = InputEvent::ofCharacter(static_cast<uint8_t>(code));
    EXPECT_EQ(keyName(key), name);
    EXPECT_EQ(keyOfName(name), key);
    EXPECT_EQ(keyForm(key), std::string(1, static_cast<char>(code)));
  }
}

TEST(KeyTable, FormsAndNamesOfNoKeyAreNone) {
  // No byte, a lone zero, a zero before codes that no key uses, two ordinary characters, and the
  // form of up with a third byte after it. A match on the first two bytes alone would accept the
  // last.
  for (const std::string& form : {std::string(), std::string(1, '\0'), scan(0), scan(1), scan(50),
                                  scan(255), std::string("ab"), scan(72) + "h"}) {
    EXPECT_EQ(keyOfForm(form), std::nullopt) << form.size() << " bytes";
  }
  // An x name needs exactly two lower-case digits and a code other than zero; case matters in the
  // other names too, and the function keys stop at f12 and alt-f10.
  for (const char* name :
       {"", "x", "x0", "x00", "x0032", "xA1", "Up", "f13", "alt-f11", "pointer"}) {
    EXPECT_EQ(keyOfName(name), std::nullopt) << name;
  }
  const InputEvent click = InputEvent::ofPointer({MouseAction::Press, 3, 4});
  EXPECT_EQ(keyForm(click), "");
  EXPECT_EQ(keyName(click), "");
}

// Alt is dropped for 11 and 12, so those events equal the plain ones. Numbers just outside 1 to 12
// give nullopt instead of an event.
TEST(KeyTable, AltWithF11AndF12IsNoKeyOfItsOwn) {
  EXPECT_EQ(InputEvent::ofFunction(11, true), InputEvent::ofFunction(11));
  EXPECT_EQ(functionKeyEvent(12, true), InputEvent::ofFunction(12));
  EXPECT_EQ(functionKeyEvent(0, false), std::nullopt);
  EXPECT_EQ(functionKeyEvent(13, true), std::nullopt);
}

// Lowered, these extended keys have an Alt+F key's form, and no other two keys meet.
TEST(KeyTable, LoweredKeysMeetTheAltFunctionKeysOfTheirLetters) {
  // Lowering adds 32 to a capital letter: up is 72, 'H', and becomes 104, 'h', the code of alt-f1.
  // Home lowers to 103 and insert to 114, just outside the Alt range of 104 to 113, and alt-f3 and
  // alt-f7 are absent because no key has code 74 or 78.
  const std::set<std::pair<std::string, std::string>> expected = {
      {"up", "alt-f1"},    {"pageup", "alt-f2"}, {"left", "alt-f4"}, {"centre", "alt-f5"},
      {"right", "alt-f6"}, {"end", "alt-f8"},    {"down", "alt-f9"}, {"pagedown", "alt-f10"},
  };
  std::set<std::pair<std::string, std::string>> met;
  for (const NamedKey& a : namedKeys()) {
    for (const NamedKey& b : namedKeys()) {
      // The names must differ because a key with nothing to lower, such as enter, equals itself.
      if (a.name != b.name && lowerKey(keyForm(a.key)) == keyForm(b.key)) {
        met.insert({std::string(a.name), std::string(b.name)});
      }
    }
  }
  EXPECT_EQ(met, expected);
}

// Both the arrow's own code and its lowered one count, so scan('h'), which is also the form of
// alt-f1, is Up. Without the leading zero byte, "h" is no arrow.
TEST(KeyTable, TheArrowsAreFoundWithTheirAltFunctionKeysLoweredOrNot) {
  const std::pair<std::string, std::optional<EditingKey>> cases[] = {
      {scan(72), EditingKey::Up},
      {scan('h'), EditingKey::Up},
      {scan(80), EditingKey::Down},
      {scan('p'), EditingKey::Down},
      {scan(75), EditingKey::Left},
      {scan('k'), EditingKey::Left},
      {scan(77), EditingKey::Right},
      {scan('m'), EditingKey::Right},
      {keys::PageUp, std::nullopt},
      {scan('i'), std::nullopt},
      {keys::altF(5), std::nullopt},
      {keys::F1, std::nullopt},
      {"h", std::nullopt},
      {"K", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [form, arrow] : cases) {
    EXPECT_EQ(arrowOfKey(form), arrow) << keyName(keyOfForm(form).value_or(InputEvent{}));
  }
}

}  // namespace
}  // namespace tarn
