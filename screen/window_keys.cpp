/*
 * Turns SDL key codes and typed UTF-8 text into the key strings that pollKey gives. windowKey
 * tries the fixed keys, then the function keys, then the editing and keypad tables; an empty
 * string means no match. typedKeys handles text separately, adding one code-page-437 byte for each
 * character it keeps. No state is held between calls.
 */
#include "window_keys.h"

#include <SDL_keyboard.h>

#include "cp437.h"
#include "text_screen.h"

namespace tarn {

namespace {

struct ScanCode {
  SDL_Keycode key;
  int scan;
};

constexpr ScanCode editingKeys[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},   {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},
    {SDLK_HOME, 71},   {SDLK_END, 79},    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83}, {SDLK_F11, 133},   {SDLK_F12, 134},
};

// Without Num Lock the keypad is a second set of editing keys, as on the terminal.
constexpr ScanCode keypadKeys[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75},      {SDLK_KP_6, 77},
    {SDLK_KP_7, 71}, {SDLK_KP_1, 79}, {SDLK_KP_9, 73},      {SDLK_KP_3, 81},
    {SDLK_KP_5, 76}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

// SDL numbers F1 to F12 consecutively, so F3 gives n = 3 and scan code 61, or 106 with Alt. F11
// and F12 are refused here and found in editingKeys.
std::string functionKey(SDL_Keycode key, uint16_t modifiers) {
  const int n = key - SDLK_F1 + 1;
  if (n < 1 || n > 10) return "";
  return (modifiers & KMOD_ALT) ? keys::altF(n) : keys::extended(58 + n);
}

template <size_t N>
std::string scanKey(const ScanCode (&table)[N], SDL_Keycode key) {
  for (const ScanCode& entry : table) {
    if (entry.key == key) return keys::extended(entry.scan);
  }
  return "";
}

}  // namespace

std::string windowKey(int32_t keyCode, uint16_t modifiers) {
  switch (keyCode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::Enter;
    case SDLK_ESCAPE:
      return keys::Esc;
    case SDLK_BACKSPACE:
      return keys::Backspace;
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) ? keys::extended(15) : keys::Tab;
    default:
      break;
  }
  if (std::string key = functionKey(keyCode, modifiers); !key.empty()) return key;
  if (std::string key = scanKey(editingKeys, keyCode); !key.empty()) return key;
  // With Num Lock on, the keypad types characters, so it must not also give editing keys.
  if (!(modifiers & KMOD_NUM)) return scanKey(keypadKeys, keyCode);
  return "";
}

std::string typedKeys(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Character next = decodeUtf8(utf8);
    utf8.remove_prefix(next.length);
    if (next.codePoint >= 32 && next.codePoint < 127) {
      out += static_cast<char>(next.codePoint);
    } else if (const int code = unicodeToCp437(next.codePoint); code > 0) {
      out += static_cast<char>(code);
    }
  }
  return out;
}

// windowKey ignores Alt on Enter, so this has to be tested before it to tell the two apart.
bool isFullScreenToggle(int32_t keyCode, uint16_t modifiers) {
  return (keyCode == SDLK_RETURN || keyCode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

}  // namespace tarn
