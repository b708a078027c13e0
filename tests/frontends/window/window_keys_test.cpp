// SDL's keys in the forms the terminal gives them.
#include "frontends/window/window_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <ostream>

#include "screen/text_screen.h"

namespace tarn {
namespace {

struct KeyCase {
  SDL_Keycode key;
  uint16_t modifiers;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// It makes a failing case show the key's name instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
}

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, GiveTheTerminalsForms) {
  // The modifiers are part of the question: Tab alone is "\t" and with Shift an extended key, and
  // keypad 8 is Up or nothing depending on Num Lock.
  EXPECT_EQ(windowKey(GetParam().key, GetParam().modifiers), GetParam().expected);
}

// An empty string means that the key press gives nothing. For letters, the space and keypad digits
// under Num Lock, SDL sends a text event as well, so an answer here would deliver them twice. F11
// and F12 have codes of their own, 133 and 134, that do not follow on from F10's 68.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        KeyCase{SDLK_RETURN, KMOD_NONE, "\r"}, KeyCase{SDLK_KP_ENTER, KMOD_NUM, "\r"},
        KeyCase{SDLK_ESCAPE, KMOD_NONE, "\x1b"}, KeyCase{SDLK_BACKSPACE, KMOD_NONE, "\b"},
        KeyCase{SDLK_TAB, KMOD_NONE, "\t"}, KeyCase{SDLK_TAB, KMOD_LSHIFT, keys::extended(15)},
        KeyCase{SDLK_UP, KMOD_NONE, keys::Up}, KeyCase{SDLK_DOWN, KMOD_NONE, keys::Down},
        KeyCase{SDLK_LEFT, KMOD_NONE, keys::Left}, KeyCase{SDLK_RIGHT, KMOD_NONE, keys::Right},
        KeyCase{SDLK_HOME, KMOD_NONE, keys::Home}, KeyCase{SDLK_END, KMOD_NONE, keys::End},
        KeyCase{SDLK_PAGEUP, KMOD_NONE, keys::PageUp},
        KeyCase{SDLK_PAGEDOWN, KMOD_NONE, keys::PageDown},
        KeyCase{SDLK_INSERT, KMOD_NONE, keys::Insert},
        KeyCase{SDLK_DELETE, KMOD_NONE, keys::Delete}, KeyCase{SDLK_F1, KMOD_NONE, keys::F1},
        KeyCase{SDLK_F4, KMOD_NONE, keys::F4}, KeyCase{SDLK_F10, KMOD_NONE, keys::extended(68)},
        KeyCase{SDLK_F11, KMOD_NONE, keys::extended(133)},
        KeyCase{SDLK_F12, KMOD_NONE, keys::extended(134)},
        KeyCase{SDLK_F1, KMOD_LALT, keys::altF(1)}, KeyCase{SDLK_F9, KMOD_RALT, keys::altF(9)},
        KeyCase{SDLK_F10, KMOD_LALT, keys::altF(10)},
        // The keypad without Num Lock is a second set of editing keys; with it, it types digits.
        KeyCase{SDLK_KP_8, KMOD_NONE, keys::Up}, KeyCase{SDLK_KP_3, KMOD_NONE, keys::PageDown},
        KeyCase{SDLK_KP_5, KMOD_NONE, keys::extended(76)},
        KeyCase{SDLK_KP_PERIOD, KMOD_NONE, keys::Delete}, KeyCase{SDLK_KP_8, KMOD_NUM, ""},
        // Characters come as typed text, not as key presses.
        KeyCase{SDLK_a, KMOD_NONE, ""}, KeyCase{SDLK_SPACE, KMOD_NONE, ""},
        KeyCase{SDLK_LSHIFT, KMOD_LSHIFT, ""}, KeyCase{SDLK_CAPSLOCK, KMOD_NONE, ""}));

TEST(TypedKeys, CharactersBecomeTheirCodePage437Codes) {
  EXPECT_EQ(typedKeys("a Z~"), "a Z~");
  EXPECT_EQ(typedKeys("\xC3\xA9"), "\x82");              // é
  // One text may hold several characters. Each two-byte sequence becomes one byte, so four bytes
  // in give two out.
  EXPECT_EQ(typedKeys("\xC3\x84\xC2\xBD"), "\x8E\xAB");  // Ä ½
  EXPECT_EQ(typedKeys("\xE2\x96\x91"), "\xB0");          // ░
}

TEST(TypedKeys, WhatTheCodePageLacksOrControlsIsDropped) {
  EXPECT_EQ(typedKeys("\xE2\x82\xAC"), "");  // €
  // The four-byte character is dropped as a whole, and decoding goes on with the "x" behind it.
  EXPECT_EQ(typedKeys("\xF0\x9F\x98\x80x"), "x");
  // Enter, Esc and their like arrive as key presses, so control codes in typed text give nothing.
  EXPECT_EQ(typedKeys("\x01\x7F\x1B"), "");
  // 0xFF cannot begin a UTF-8 sequence, and 0xC3 needs a second byte that is not there. Both must
  // be skipped without reading past the end.
  EXPECT_EQ(typedKeys("\xFF\xC3"), "");
}

// Both Enter keys and both Alt keys count. Enter without Alt has to reach the program as a key,
// and so does Alt with another key.
TEST(FullScreenToggle, IsAltAndEnterOnly) {
  EXPECT_TRUE(isFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(isFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(isFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(isFullScreenToggle(SDLK_F4, KMOD_LALT));
}

}  // namespace
}  // namespace tarn
