/*
 * Produces two lists that pair byte sequences with keys: a fixed one for the common terminals, and
 * one made by asking a caller's function for the strings of a terminfo entry. The fixed list is
 * built once and handed out by reference. For the other, a table pairs capability names with keys,
 * each name is looked up anew on every call, and a filter drops strings that cannot serve as keys.
 * The caller's function must be able to answer for the terminal before that list is requested.
 */
#include "terminal_keys.h"

#include <string_view>

#include "screen/key_table.h"

namespace tarn {

namespace {

constexpr InputEvent editing(EditingKey key) {
  return InputEvent::ofEditing(key);
}

constexpr InputEvent function(int number) {
  return InputEvent::ofFunction(number);
}

// The second argument is what sets Alt+F3 apart from F3.
constexpr InputEvent altFunction(int number) {
  return InputEvent::ofFunction(number, true);
}

// Each sequence is listed once and none is the beginning of another, so a match is complete with
// its last byte. Alt+F3, Esc [1;3R, is also how a terminal reports a cursor at row 1, column 3, so
// the question for the cursor's place has to be asked from another row.
std::vector<KeySequence> makeCommonKeySequences() {
  using K = EditingKey;
  // A hex escape takes in all hex digits that follow it, so these literals rely on [ or O coming
  // next: an A straight after \x1b would become part of the number.
  return {
      // Cursor keys: normal mode (CSI), application mode (SS3).
      {"\x1b[A", editing(K::Up)},
      {"\x1b[B", editing(K::Down)},
      {"\x1b[C", editing(K::Right)},
      {"\x1b[D", editing(K::Left)},
      {"\x1bOA", editing(K::Up)},
      {"\x1bOB", editing(K::Down)},
      {"\x1bOC", editing(K::Right)},
      {"\x1bOD", editing(K::Left)},
      // Home and End in xterm's two modes, the VT220's (Find, Select) and rxvt's.
      {"\x1b[H", editing(K::Home)},
      {"\x1bOH", editing(K::Home)},
      {"\x1b[1~", editing(K::Home)},
      {"\x1b[7~", editing(K::Home)},
      {"\x1b[F", editing(K::End)},
      {"\x1bOF", editing(K::End)},
      {"\x1b[4~", editing(K::End)},
      {"\x1b[8~", editing(K::End)},
      {"\x1b[2~", editing(K::Insert)},
      {"\x1b[3~", editing(K::Delete)},
      {"\x1b[5~", editing(K::PageUp)},
      {"\x1b[6~", editing(K::PageDown)},
      // The keypad's 5 without Num Lock: xterm's, the Linux console's.
      {"\x1b[E", editing(K::Centre)},
      {"\x1bOE", editing(K::Centre)},
      {"\x1b[G", editing(K::Centre)},
      // F1..F4: xterm, the VT100 and the multiplexers (SS3); rxvt and the VT220 (CSI n ~); the
      // Linux console (CSI [ letter), which also has F5 of that form.
      {"\x1bOP", function(1)},
      {"\x1bOQ", function(2)},
      {"\x1bOR", function(3)},
      {"\x1bOS", function(4)},
      {"\x1b[11~", function(1)},
      {"\x1b[12~", function(2)},
      {"\x1b[13~", function(3)},
      {"\x1b[14~", function(4)},
      {"\x1b[[A", function(1)},
      {"\x1b[[B", function(2)},
      {"\x1b[[C", function(3)},
      {"\x1b[[D", function(4)},
      {"\x1b[[E", function(5)},
      {"\x1b[15~", function(5)},
      {"\x1b[17~", function(6)},
      {"\x1b[18~", function(7)},
      {"\x1b[19~", function(8)},
      {"\x1b[20~", function(9)},
      {"\x1b[21~", function(10)},
      {"\x1b[23~", function(11)},
      {"\x1b[24~", function(12)},
      // Alt+F1..F10 as xterm, tmux and screen report them (modifier 3).
      {"\x1b[1;3P", altFunction(1)},
      {"\x1b[1;3Q", altFunction(2)},
      {"\x1b[1;3R", altFunction(3)},
      {"\x1b[1;3S", altFunction(4)},
      {"\x1b[15;3~", altFunction(5)},
      {"\x1b[17;3~", altFunction(6)},
      {"\x1b[18;3~", altFunction(7)},
      {"\x1b[19;3~", altFunction(8)},
      {"\x1b[20;3~", altFunction(9)},
      {"\x1b[21;3~", altFunction(10)},
      {"\x1b[Z", editing(EditingKey::ShiftTab)},
      // The keypad's Enter in application mode.
      {"\x1bOM", enterKey},
  };
}

struct KeyCapability {
  const char* name;
  InputEvent key;
};

// Several names may lead to one key: khome, ka1 and kfnd all give Home.
std::vector<KeyCapability> makeKeyCapabilities() {
  using K = EditingKey;
  std::vector<KeyCapability> capabilities = {
      {"kcuu1", editing(K::Up)},
      {"kcud1", editing(K::Down)},
      {"kcub1", editing(K::Left)},
      {"kcuf1", editing(K::Right)},
      {"khome", editing(K::Home)},
      {"kend", editing(K::End)},
      {"kpp", editing(K::PageUp)},
      {"knp", editing(K::PageDown)},
      {"kich1", editing(K::Insert)},
      {"kdch1", editing(K::Delete)},
      {"ka1", editing(K::Home)},
      {"ka3", editing(K::PageUp)},
      {"kb2", editing(K::Centre)},
      {"kc1", editing(K::End)},
      {"kc3", editing(K::PageDown)},
      {"kfnd", editing(K::Home)},
      {"kslt", editing(K::End)},
      {"kcbt", editing(K::ShiftTab)},
      {"kent", enterKey},
  };
  static const char* const functionNames[] = {"kf1", "kf2", "kf3", "kf4",  "kf5",  "kf6",
                                              "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};
  // Key numbers start at 1 and the array at 0, so n = 10 takes kf10 for F10; the bound has to
  // match the array's length.
  for (int n = 1; n <= 12; ++n) capabilities.push_back({functionNames[n - 1], function(n)});
  // xterm's entries name Alt+F1..F10 F49..F58.
  static const char* const altNames[] = {"kf49", "kf50", "kf51", "kf52", "kf53",
                                         "kf54", "kf55", "kf56", "kf57", "kf58"};
  for (int n = 1; n <= 10; ++n) capabilities.push_back({altNames[n - 1], altFunction(n)});
  return capabilities;
}

// The size test drops absent capabilities, which come as "", and a bare Esc, which is a key of its
// own. The mouse prefixes are compared as beginnings, because a report's data follows them.
bool takenFromTerminfo(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\x1b') return false;
  return !bytes.starts_with("\x1b[M") && !bytes.starts_with("\x1b[<");
}

}  // namespace

const std::vector<KeySequence>& commonKeySequences() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<KeySequence> sequences = makeCommonKeySequences();
  return sequences;
}

std::vector<KeySequence> terminfoKeySequences(
    const std::function<std::string(const char* name)>& capability) {
  static const std::vector<KeyCapability> capabilities = makeKeyCapabilities();
  std::vector<KeySequence> sequences;
  for (const KeyCapability& entry : capabilities) {
    std::string bytes = capability(entry.name);
    // The check is done with its view of the bytes before they are moved away. Two capabilities
    // with the same string both get an entry here.
    if (takenFromTerminfo(bytes)) sequences.push_back({std::move(bytes), entry.key});
  }
  return sequences;
}

}  // namespace tarn
