#include "canvas_keys.h"

#include <charconv>

#include "screen/cp437.h"
#include "screen/key_table.h"

namespace tarn {

namespace {

struct BrowserKeyName {
  std::string_view name;
  EditingKey key;
};

// The keypad without Num Lock gives these names too; its 5 is "Clear".
constexpr BrowserKeyName editingKeys[] = {
    {"ArrowUp", EditingKey::Up},     {"ArrowDown", EditingKey::Down},
    {"ArrowLeft", EditingKey::Left}, {"ArrowRight", EditingKey::Right},
    {"Home", EditingKey::Home},      {"End", EditingKey::End},
    {"PageUp", EditingKey::PageUp},  {"PageDown", EditingKey::PageDown},
    {"Insert", EditingKey::Insert},  {"Delete", EditingKey::Delete},
    {"Clear", EditingKey::Centre},
};

// "F1".."F12", or 0.
int functionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return error == std::errc{} && end == name.data() + name.size() ? number : 0;
}

std::optional<InputEvent> controlKey(const BrowserKey& event) {
  if (event.key == "Enter") return enterKey;
  if (event.key == "Escape") return escKey;
  if (event.key == "Backspace") return backspaceKey;
  if (event.key == "Tab") return event.shift ? InputEvent::ofEditing(EditingKey::ShiftTab) : tabKey;
  for (const BrowserKeyName& entry : editingKeys) {
    if (entry.name == event.key) return InputEvent::ofEditing(entry.key);
  }
  return functionKeyEvent(functionKeyNumber(event.key), event.alt);
}

// The one character the key types, when the code page has it.
std::optional<InputEvent> typedCharacter(const BrowserKey& event) {
  const std::vector<InputEvent> typed = typedKeys(event.key);
  if (typed.empty()) return std::nullopt;
  return typed.front();
}

// One character, not a key name; with Ctrl it is a shortcut, but Ctrl with Alt is AltGr on some
// systems, which types.
bool typesACharacter(const BrowserKey& event) {
  if (event.key.empty() || (event.ctrl && !event.alt)) return false;
  return decodeUtf8(event.key).length == event.key.size();
}

}  // namespace

std::optional<InputEvent> canvasKey(const BrowserKey& event) {
  if (event.meta) return std::nullopt;
  return typesACharacter(event) ? typedCharacter(event) : controlKey(event);
}

bool stopsBrowserAction(const BrowserKey& event) {
  const int number = functionKeyNumber(event.key);
  if (number == 5 || number == 11 || number == 12) return false;
  return canvasKey(event).has_value();
}

bool movesFocus(const BrowserKey& event, bool programTakesTab) {
  if (event.key != "Tab" || event.ctrl || event.alt || event.meta) return false;
  return event.shift || !programTakesTab;
}

}  // namespace tarn
