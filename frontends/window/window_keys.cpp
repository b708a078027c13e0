/*
 * Turns an SDL key code and its modifiers into the screen's input event, trying the fixed keys,
 * the function keys, the editing keys and last the keypad; the first match wins, and no match
 * gives nullopt. It keeps no state between calls. A caller has to ask isFullScreenToggle first,
 * since windowKey ignores Alt on Enter and would report a plain Enter.
 */
#include "window_keys.h"

#include <SDL_keyboard.h>

#include "screen/key_table.h"

namespace tarn {

namespace {

struct SdlKeyName {
  SDL_Keycode key;
  EditingKey name;
};

constexpr SdlKeyName editingKeys[] = {
    {SDLK_UP, EditingKey::Up},         {SDLK_DOWN, EditingKey::Down},
    {SDLK_LEFT, EditingKey::Left},     {SDLK_RIGHT, EditingKey::Right},
    {SDLK_HOME, EditingKey::Home},     {SDLK_END, EditingKey::End},
    {SDLK_PAGEUP, EditingKey::PageUp}, {SDLK_PAGEDOWN, EditingKey::PageDown},
    {SDLK_INSERT, EditingKey::Insert}, {SDLK_DELETE, EditingKey::Delete},
};

// Without Num Lock the keypad is a second set of editing keys, as on the terminal.
constexpr SdlKeyName keypadKeys[] = {
    {SDLK_KP_8, EditingKey::Up},          {SDLK_KP_2, EditingKey::Down},
    {SDLK_KP_4, EditingKey::Left},        {SDLK_KP_6, EditingKey::Right},
    {SDLK_KP_7, EditingKey::Home},        {SDLK_KP_1, EditingKey::End},
    {SDLK_KP_9, EditingKey::PageUp},      {SDLK_KP_3, EditingKey::PageDown},
    {SDLK_KP_5, EditingKey::Centre},      {SDLK_KP_0, EditingKey::Insert},
    {SDLK_KP_PERIOD, EditingKey::Delete},
};

// SDL's F1..F12 follow each other.
std::optional<InputEvent> functionKey(SDL_Keycode key, uint16_t modifiers) {
  if (key < SDLK_F1 || key > SDLK_F12) return std::nullopt;
  // The offset from F1 gives the number: SDLK_F1 + 4 is F5. KMOD_ALT covers the left and the right
  // Alt.
  return functionKeyEvent(key - SDLK_F1 + 1, (modifiers & KMOD_ALT) != 0);
}

// N is deduced from the table, so one search serves both arrays despite their different lengths.
template <size_t N>
std::optional<InputEvent> namedKey(const SdlKeyName (&table)[N], SDL_Keycode key) {
  for (const SdlKeyName& entry : table) {
    if (entry.key == key) return InputEvent::ofEditing(entry.name);
  }
  return std::nullopt;
}

}  // namespace

std::optional<InputEvent> windowKey(int32_t keyCode, uint16_t modifiers) {
  switch (keyCode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return enterKey;
    case SDLK_ESCAPE:
      return escKey;
    case SDLK_BACKSPACE:
      return backspaceKey;
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) ? InputEvent::ofEditing(EditingKey::ShiftTab) : tabKey;
    default:
      break;
  }
  if (const auto key = functionKey(keyCode, modifiers)) return key;
  if (const auto key = namedKey(editingKeys, keyCode)) return key;
  // With Num Lock on, keypad 8 gives nothing here, because the digit arrives as typed text and
  // would otherwise count twice. Keypad Enter was already taken above, whatever Num Lock says.
  if (!(modifiers & KMOD_NUM)) return namedKey(keypadKeys, keyCode);
  return std::nullopt;
}

bool isFullScreenToggle(int32_t keyCode, uint16_t modifiers) {
  return (keyCode == SDLK_RETURN || keyCode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

}  // namespace tarn
