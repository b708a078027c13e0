// The keys that pollKey gives as NUL and a scan code, by what they are, for every front end that
// turns a device's key events into pollKey's forms: each maps its own key names onto these, and
// the scan codes are written down once, here. Typed text becomes code-page-437 characters.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

enum class EditingKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Centre
};

std::string editingKeyForm(EditingKey key);
// F1..F12; with Alt, F1..F10 have forms of their own (Alt+F11 and Alt+F12 are F11 and F12).
// "" for any other number.
std::string functionKeyForm(int number, bool alt);
// Shift+Tab is an extended key; Tab is the character 9.
std::string tabKeyForm(bool shift);

// The characters of typed text, each as the one-byte key of its code-page-437 code; characters
// the code page does not have are dropped.
std::string typedKeys(std::string_view utf8);

}  // namespace tarn
