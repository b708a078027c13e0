/*
 * Translates between three ways to write a key: the InputEvent, the byte form that pollKey gives,
 * and the name. One table of extended keys ties them together, so keyForm and keyOfForm search the
 * same rows in opposite directions. Plain characters need no row there, since their code is their
 * form; a few have a row elsewhere only to carry a name. Hexadecimal names and arrowOfKey both go
 * through keyOfForm, so a form it refuses gives no key there either.
 */
#include "key_table.h"

#include <algorithm>
#include <array>

#include "hex_bytes.h"

namespace tarn {

namespace {

// A key, its name, and its code: the character, or the scan code that follows NUL.
struct KeyEntry {
  std::string_view name;
  InputEvent key;
  uint8_t code;
};

constexpr InputEvent editing(EditingKey key) {
  return InputEvent::ofEditing(key);
}
constexpr InputEvent function(int number, bool alt = false) {
  return InputEvent::ofFunction(number, alt);
}

constexpr KeyEntry namedCharacters[] = {
    {"space", spaceKey, 32},        {"enter", enterKey, 13}, {"esc", escKey, 27},
    {"backspace", backspaceKey, 8}, {"tab", tabKey, 9},
};

// A code may stand here only once, since keyOfForm returns the first row that has it. The table
// must stay a compile-time constant: keys::Up and its like are filled by keyForm during start-up,
// when a table built at run time might not exist yet.
constexpr KeyEntry extendedKeys[] = {
    {"up", editing(EditingKey::Up), 72},
    {"down", editing(EditingKey::Down), 80},
    {"left", editing(EditingKey::Left), 75},
    {"right", editing(EditingKey::Right), 77},
    {"home", editing(EditingKey::Home), 71},
    {"end", editing(EditingKey::End), 79},
    {"pageup", editing(EditingKey::PageUp), 73},
    {"pagedown", editing(EditingKey::PageDown), 81},
    {"insert", editing(EditingKey::Insert), 82},
    {"delete", editing(EditingKey::Delete), 83},
    {"centre", editing(EditingKey::Centre), 76},
    {"shift-tab", editing(EditingKey::ShiftTab), 15},
    {"f1", function(1), 59},
    {"f2", function(2), 60},
    {"f3", function(3), 61},
    {"f4", function(4), 62},
    {"f5", function(5), 63},
    {"f6", function(6), 64},
    {"f7", function(7), 65},
    {"f8", function(8), 66},
    {"f9", function(9), 67},
    {"f10", function(10), 68},
    {"f11", function(11), 133},
    {"f12", function(12), 134},
    {"alt-f1", function(1, true), 104},
    {"alt-f2", function(2, true), 105},
    {"alt-f3", function(3, true), 106},
    {"alt-f4", function(4, true), 107},
    {"alt-f5", function(5, true), 108},
    {"alt-f6", function(6, true), 109},
    {"alt-f7", function(7, true), 110},
    {"alt-f8", function(8, true), 111},
    {"alt-f9", function(9, true), 112},
    {"alt-f10", function(10, true), 113},
};

// Characters come first, then extended keys; the size is computed from both tables, so a new row
// needs no change here.
constexpr auto makeNamedKeys() {
  std::array<NamedKey, std::size(namedCharacters) + std::size(extendedKeys)> all{};
  size_t at = 0;
  for (const KeyEntry& entry : namedCharacters) all[at++] = {entry.name, entry.key};
  for (const KeyEntry& entry : extendedKeys) all[at++] = {entry.name, entry.key};
  return all;
}
constexpr auto allNamedKeys = makeNamedKeys();

template <size_t N>
const KeyEntry* entryOf(const KeyEntry (&table)[N], const InputEvent& key) {
  const auto* found = std::find_if(std::begin(table), std::end(table),
                                   [&](const KeyEntry& e) { return e.key == key; });
  return found == std::end(table) ? nullptr : found;
}

}  // namespace

std::span<const NamedKey> namedKeys() {
  return allNamedKeys;
}

std::string keyForm(const InputEvent& key) {
  switch (key.kind) {
    case InputEvent::Kind::Character:
      return std::string(1, static_cast<char>(key.character));
    case InputEvent::Kind::Pointer:
      return "";
    default: {
      const KeyEntry* entry = entryOf(extendedKeys, key);
      // The braces build a two-byte string with the NUL in it; a C string would end at the NUL and
      // lose the scan code.
      return entry ? std::string{'\0', static_cast<char>(entry->code)} : "";
    }
  }
}

std::optional<InputEvent> keyOfForm(std::string_view form) {
  // A lone NUL is refused as a character: it only opens a two-byte form.
  if (form.size() == 1 && form[0] != '\0') {
    return InputEvent::ofCharacter(static_cast<uint8_t>(form[0]));
  }
  if (form.size() != 2 || form[0] != '\0') return std::nullopt;
  const auto code = static_cast<uint8_t>(form[1]);
  for (const KeyEntry& entry : extendedKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

std::string keyName(const InputEvent& key) {
  if (key.isPointer()) return "";
  for (const NamedKey& named : allNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  return "x" + hexBytes(std::string(1, static_cast<char>(key.character)));
}

std::optional<InputEvent> keyOfName(std::string_view name) {
  for (const NamedKey& named : allNamedKeys) {
    if (named.name == name) return named.key;
  }
  // At least two digits must follow the x: "x0048" gives the bytes 0 and 72, which keyOfForm finds
  // as Up.
  if (name.size() < 3 || name[0] != 'x') return std::nullopt;
  const std::optional<std::string> form = bytesOfHex(name.substr(1));
  return form ? keyOfForm(*form) : std::nullopt;
}

std::optional<EditingKey> arrowOfKey(std::string_view form) {
  const std::optional<InputEvent> key = keyOfForm(form);
  if (!key) return std::nullopt;
  // Down, once lowered, is NUL and 112 instead of 80; keyOfForm reads that as Alt+F9, and the
  // alias turns it back into Down.
  for (const ArrowAlias& alias : arrowAliases) {
    if (*key == InputEvent::ofEditing(alias.arrow) ||
        *key == InputEvent::ofFunction(alias.altFunction, true)) {
      return alias.arrow;
    }
  }
  return std::nullopt;
}

}  // namespace tarn
