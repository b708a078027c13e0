// Every key once: its name, and its form as pollKey gives it to the programs (one character, or
// NUL and a scan code). The recording files name keys by this table, the fuzz harnesses press its
// keys, and a scripted front end may name keys by it; the forms the programs compare against
// (keys::Up, keys::F1, ...) are built from it.
//
// Alt+F1..F10 are NUL and 104..113, the codes of the letters h..q, where the other extended keys
// have capitals (Up is NUL and "H"). The programs lower-case a key before they compare it, so that
// lowered, eight extended keys have the form of an Alt+F key: Up that of Alt+F1, PageUp Alt+F2,
// Left Alt+F4, Centre Alt+F5, Right Alt+F6, End Alt+F8, Down Alt+F9 and PageDown Alt+F10. Where
// the programs look for an arrow, these forms meet, and the rule is kept on purpose: Alt+F1, F9,
// F4 and F6 move as Up, Down, Left and Right do (arrowAliases, arrowOfKey). The other pairs meet
// nowhere: no program compares a lowered key with PageUp, Centre, End or PageDown.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "input_event.h"

namespace tarn {

// The characters with names of their own.
inline constexpr InputEvent enterKey = InputEvent::ofCharacter(13);
inline constexpr InputEvent escKey = InputEvent::ofCharacter(27);
inline constexpr InputEvent backspaceKey = InputEvent::ofCharacter(8);
inline constexpr InputEvent tabKey = InputEvent::ofCharacter(9);
inline constexpr InputEvent spaceKey = InputEvent::ofCharacter(32);

struct NamedKey {
  std::string_view name;
  InputEvent key;
};

// Every key with a name: the named characters, the editing keys, F1..F12 and Alt+F1..F10.
std::span<const NamedKey> namedKeys();

// The form pollKey gives; "" for a pointer event, which is no key.
std::string keyForm(const InputEvent& key);
// The key of a form, none for a form no key has.
std::optional<InputEvent> keyOfForm(std::string_view form);

// The key's name: its name in the table, or for any other character "x" and its code in two
// hexadecimal digits ("x61" for "a"); "" for a pointer event.
std::string keyName(const InputEvent& key);
// The key of a name: a name of the table, or "x" and the form's bytes in hexadecimal (one byte
// for a character, two for NUL and a scan code, as recordings held every key but seven).
std::optional<InputEvent> keyOfName(std::string_view name);

// The arrows the programs move by, and the Alt+F keys that move with them.
struct ArrowAlias {
  EditingKey arrow;
  int altFunction;
};
inline constexpr ArrowAlias arrowAliases[] = {
    {EditingKey::Up, 1}, {EditingKey::Down, 9}, {EditingKey::Left, 4}, {EditingKey::Right, 6}};
// The arrow a key moves by, lowered or not: Up, Down, Left, Right or their Alt+F key; none for
// any other key.
std::optional<EditingKey> arrowOfKey(std::string_view form);

// The forms the programs compare keys against.
namespace keys {
inline const std::string Up = keyForm(InputEvent::ofEditing(EditingKey::Up));
inline const std::string Down = keyForm(InputEvent::ofEditing(EditingKey::Down));
inline const std::string Left = keyForm(InputEvent::ofEditing(EditingKey::Left));
inline const std::string Right = keyForm(InputEvent::ofEditing(EditingKey::Right));
inline const std::string Home = keyForm(InputEvent::ofEditing(EditingKey::Home));
inline const std::string End = keyForm(InputEvent::ofEditing(EditingKey::End));
inline const std::string PageUp = keyForm(InputEvent::ofEditing(EditingKey::PageUp));
inline const std::string PageDown = keyForm(InputEvent::ofEditing(EditingKey::PageDown));
inline const std::string Insert = keyForm(InputEvent::ofEditing(EditingKey::Insert));
inline const std::string Delete = keyForm(InputEvent::ofEditing(EditingKey::Delete));
inline const std::string F1 = keyForm(InputEvent::ofFunction(1));
inline const std::string F2 = keyForm(InputEvent::ofFunction(2));
inline const std::string F3 = keyForm(InputEvent::ofFunction(3));
inline const std::string F4 = keyForm(InputEvent::ofFunction(4));
inline std::string altF(int n) {
  return keyForm(InputEvent::ofFunction(n, true));
}
inline const std::string Enter = keyForm(enterKey);
inline const std::string Esc = keyForm(escKey);
inline const std::string Backspace = keyForm(backspaceKey);
inline const std::string Tab = keyForm(tabKey);
inline const std::string Space = keyForm(spaceKey);
}  // namespace keys

}  // namespace tarn
