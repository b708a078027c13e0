// The keys that pollKey gives as NUL and a scan code, by what they are, for every front end that
// turns a device's key events into pollKey's forms: each maps its own key names onto these, and
// the scan codes are written down once, here. Typed text becomes code-page-437 characters.
#pragma once

#include <cstdint>
#include <optional>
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

// The pointer: a press, a move with the button held, the release, and the press that picks up
// what lies under it (the right button, or a long press on a touch screen).
enum class MouseAction : uint8_t { Press = 1, Drag = 2, Release = 3, PickUp = 4 };
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  int row = 1;  // the screen's cell, 1..25 and 1..80
  int column = 1;
  bool operator==(const MouseEvent&) const = default;
};

// A pointer event as a key: NUL, the scan code 240 that no key has, then the action, the row and
// the column, each plus 128. The screen queues these only while the program asks for the mouse.
std::string mouseKeyForm(const MouseEvent& event);
std::optional<MouseEvent> mouseEventOf(std::string_view key);

}  // namespace tarn
