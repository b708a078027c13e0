// What a front end delivers to the screen's queue, by what it is rather than by its bytes: a typed
// character, an editing key, a function key with or without Alt, or the pointer on a cell. Every
// front end makes these from its device's events; key_table.h gives each key its name and the
// form pollKey hands the programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarn {

// The keys of the editing block and the keypad without Num Lock (Centre is its 5), and Shift+Tab.
enum class EditingKey : uint8_t {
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
  Centre,
  ShiftTab
};

// The pointer: a press, a move with the button held, the release, and the press that picks up
// what lies under it (the right button, or a long press on a touch screen).
enum class MouseAction : uint8_t { Press = 1, Drag = 2, Release = 3, PickUp = 4 };
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  int row = 1;  // the screen's cell, 1..25 and 1..80
  int column = 1;
  bool operator==(const MouseEvent&) const = default;
};

// The function keys F1..F12; Alt gives F1..F10 keys of their own.
constexpr int functionKeyCount = 12;
constexpr int altFunctionKeyCount = 10;

struct InputEvent {
  enum class Kind : uint8_t { Character, Editing, Function, Pointer };
  Kind kind = Kind::Character;
  uint8_t character = 0;  // Character: a code-page-437 code, 1..255 (Enter is 13, Esc 27)
  EditingKey editing = EditingKey::Up;  // Editing
  uint8_t function = 0;                 // Function: 1..12
  bool alt = false;                     // Function: held with Alt (F1..F10 only)
  MouseEvent pointer;                   // Pointer
  bool operator==(const InputEvent&) const = default;

  static constexpr InputEvent ofCharacter(uint8_t code) {
    InputEvent event;
    event.character = code;
    return event;
  }
  static constexpr InputEvent ofEditing(EditingKey key) {
    InputEvent event;
    event.kind = Kind::Editing;
    event.editing = key;
    return event;
  }
  // number 1..12; Alt+F11 and Alt+F12 are F11 and F12, as a PC keyboard's BIOS gives them.
  static constexpr InputEvent ofFunction(int number, bool alt = false) {
    InputEvent event;
    event.kind = Kind::Function;
    event.function = static_cast<uint8_t>(number);
    event.alt = alt && number <= altFunctionKeyCount;
    return event;
  }
  static constexpr InputEvent ofPointer(MouseEvent pointer) {
    InputEvent event;
    event.kind = Kind::Pointer;
    event.pointer = pointer;
    return event;
  }
  bool isPointer() const { return kind == Kind::Pointer; }
};

// Function key `number` of a device's keyboard, none for a number beyond F12.
constexpr std::optional<InputEvent> functionKeyEvent(int number, bool alt) {
  if (number < 1 || number > functionKeyCount) return std::nullopt;
  return InputEvent::ofFunction(number, alt);
}

// The characters of typed text, each as its code-page-437 code; characters the code page does
// not have, and control characters, are dropped.
std::vector<InputEvent> typedKeys(std::string_view utf8);

}  // namespace tarn
