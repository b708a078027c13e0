// SDL's keys as the terminal gives them.
#include "frontends/window/window_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/key_text.h"

namespace tarn {
namespace {

// Checks how SDL's input becomes the program's own keys. Key presses run as a table through
// windowKey, whose results nameOf turns into readable names, an empty name meaning that the press
// gives no key. Typed text takes a second path through typedKeys, which drops what it cannot
// express. The Alt and Enter combination is recognised by a function of its own.
struct KeyCase {
  SDL_Keycode key;
  // A mask of SDL's KMOD_ bits. KMOD_NUM reports a lock that is on, not a key held down, and tells
  // the keypad's digits from its editing keys.
  uint16_t modifiers;
  std::string expected;  // the key's name
};

// GoogleTest finds this by the argument's type, so it must stay in KeyCase's namespace; without it
// a failing case would print as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
}

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, GiveTheTerminalsKeys) {
  EXPECT_EQ(nameOf(windowKey(GetParam().key, GetParam().modifiers)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        KeyCase{SDLK_RETURN, KMOD_NONE, "enter"}, KeyCase{SDLK_KP_ENTER, KMOD_NUM, "enter"},
        KeyCase{SDLK_ESCAPE, KMOD_NONE, "esc"}, KeyCase{SDLK_BACKSPACE, KMOD_NONE, "backspace"},
        KeyCase{SDLK_TAB, KMOD_NONE, "tab"}, KeyCase{SDLK_TAB, KMOD_LSHIFT, "shift-tab"},
        KeyCase{SDLK_UP, KMOD_NONE, "up"}, KeyCase{SDLK_DOWN, KMOD_NONE, "down"},
        KeyCase{SDLK_LEFT, KMOD_NONE, "left"}, KeyCase{SDLK_RIGHT, KMOD_NONE, "right"},
        KeyCase{SDLK_HOME, KMOD_NONE, "home"}, KeyCase{SDLK_END, KMOD_NONE, "end"},
        KeyCase{SDLK_PAGEUP, KMOD_NONE, "pageup"}, KeyCase{SDLK_PAGEDOWN, KMOD_NONE, "pagedown"},
        KeyCase{SDLK_INSERT, KMOD_NONE, "insert"}, KeyCase{SDLK_DELETE, KMOD_NONE, "delete"},
        KeyCase{SDLK_F1, KMOD_NONE, "f1"}, KeyCase{SDLK_F4, KMOD_NONE, "f4"},
        KeyCase{SDLK_F10, KMOD_NONE, "f10"}, KeyCase{SDLK_F11, KMOD_NONE, "f11"},
        KeyCase{SDLK_F12, KMOD_NONE, "f12"}, KeyCase{SDLK_F1, KMOD_LALT, "alt-f1"},
        KeyCase{SDLK_F9, KMOD_RALT, "alt-f9"}, KeyCase{SDLK_F10, KMOD_LALT, "alt-f10"},
        // Alt+F11 and Alt+F12 have no keys of their own.
        KeyCase{SDLK_F11, KMOD_LALT, "f11"}, KeyCase{SDLK_F12, KMOD_RALT, "f12"},
        // The keypad without Num Lock is a second set of editing keys; with it, it types digits.
        KeyCase{SDLK_KP_8, KMOD_NONE, "up"}, KeyCase{SDLK_KP_3, KMOD_NONE, "pagedown"},
        KeyCase{SDLK_KP_5, KMOD_NONE, "centre"}, KeyCase{SDLK_KP_PERIOD, KMOD_NONE, "delete"},
        KeyCase{SDLK_KP_8, KMOD_NUM, ""},
        // Characters come as typed text, not as key presses.
        KeyCase{SDLK_a, KMOD_NONE, ""}, KeyCase{SDLK_SPACE, KMOD_NONE, ""},
        KeyCase{SDLK_LSHIFT, KMOD_LSHIFT, ""}, KeyCase{SDLK_CAPSLOCK, KMOD_NONE, ""}));

// The typed characters' codes, one key each.
std::string typed(std::string_view utf8) {
  std::string codes;
  for (const InputEvent& key : typedKeys(utf8)) codes += keyForm(key);
  return codes;
}

TEST(TypedKeys, CharactersBecomeTheirCodePage437Codes) {
  // The count is checked apart because typed() joins the codes: a single key holding all four
  // characters would pass the next line too.
  EXPECT_EQ(typedKeys("a Z~").size(), 4u);
  EXPECT_EQ(typed("a Z~"), "a Z~");
  EXPECT_EQ(typed("\xC3\xA9"), "\x82");              // é
  EXPECT_EQ(typed("\xC3\x84\xC2\xBD"), "\x8E\xAB");  // Ä ½
  EXPECT_EQ(typed("\xE2\x96\x91"), "\xB0");          // ░
}

TEST(TypedKeys, WhatTheCodePageLacksOrControlsIsDropped) {
  EXPECT_EQ(typed("\xE2\x82\xAC"), "");  // €
  // The four bytes of the emoji are dropped together, and the x after them still arrives.
  EXPECT_EQ(typed("\xF0\x9F\x98\x80x"), "x");
  // Escape and the other control codes are not accepted as text; Esc comes from its key press
  // instead.
  EXPECT_EQ(typed("\x01\x7F\x1B"), "");
  // Malformed UTF-8: 0xFF can start no character, and 0xC3 lacks the byte that should follow it.
  EXPECT_EQ(typed("\xFF\xC3"), "");
}

TEST(FullScreenToggle, IsAltAndEnterOnly) {
  EXPECT_TRUE(isFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(isFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  // Each half alone is not enough: Enter without Alt, then Alt with another key.
  EXPECT_FALSE(isFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(isFullScreenToggle(SDLK_F4, KMOD_LALT));
}

}  // namespace
}  // namespace tarn
