// The browser's keys as the window gives them.
#include "frontends/browser/canvas_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <ostream>

#include "frontends/window/window_keys.h"
#include "tests/support/key_text.h"

namespace tarn {
namespace {

// Pairs an SDL key with the browser key that must give the program the same input.
struct SameKey {
  SDL_Keycode windowKey;
  uint16_t windowModifiers;
  BrowserKey browserKey;
};

// GoogleTest finds this through the type's namespace and uses it to name a failing pair instead of
// dumping its bytes.
void PrintTo(const SameKey& c, std::ostream* out) {
  *out << "KeyboardEvent.key \"" << c.browserKey.key << "\" as " << SDL_GetKeyName(c.windowKey);
}

class CanvasKeys : public ::testing::TestWithParam<SameKey> {};

// The window's translation is the reference, so the table holds no expected codes. The ASSERT
// comes first because an empty optional must not be dereferenced.
TEST_P(CanvasKeys, GiveTheWindowsKeys) {
  const std::optional<InputEvent> key = windowKey(GetParam().windowKey, GetParam().windowModifiers);
  ASSERT_TRUE(key);
  EXPECT_EQ(nameOf(canvasKey(GetParam().browserKey)), keyName(*key));
}

// The flags after a browser key's name are Shift, Ctrl, Alt and Meta, in that order, so {"F1",
// false, false, true} is Alt+F1. The prefix keeps this suite's name apart from the plain
// CanvasKeys tests below.
INSTANTIATE_TEST_SUITE_P(
    Keys, CanvasKeys,
    ::testing::Values(
        SameKey{SDLK_RETURN, KMOD_NONE, {"Enter"}}, SameKey{SDLK_ESCAPE, KMOD_NONE, {"Escape"}},
        SameKey{SDLK_BACKSPACE, KMOD_NONE, {"Backspace"}}, SameKey{SDLK_TAB, KMOD_NONE, {"Tab"}},
        SameKey{SDLK_TAB, KMOD_LSHIFT, {"Tab", true}}, SameKey{SDLK_UP, KMOD_NONE, {"ArrowUp"}},
        SameKey{SDLK_DOWN, KMOD_NONE, {"ArrowDown"}}, SameKey{SDLK_LEFT, KMOD_NONE, {"ArrowLeft"}},
        SameKey{SDLK_RIGHT, KMOD_NONE, {"ArrowRight"}}, SameKey{SDLK_HOME, KMOD_NONE, {"Home"}},
        SameKey{SDLK_END, KMOD_NONE, {"End"}}, SameKey{SDLK_PAGEUP, KMOD_NONE, {"PageUp"}},
        SameKey{SDLK_PAGEDOWN, KMOD_NONE, {"PageDown"}},
        SameKey{SDLK_INSERT, KMOD_NONE, {"Insert"}}, SameKey{SDLK_DELETE, KMOD_NONE, {"Delete"}},
        SameKey{SDLK_KP_5, KMOD_NONE, {"Clear"}}, SameKey{SDLK_F1, KMOD_NONE, {"F1"}},
        SameKey{SDLK_F2, KMOD_NONE, {"F2"}}, SameKey{SDLK_F3, KMOD_NONE, {"F3"}},
        SameKey{SDLK_F4, KMOD_NONE, {"F4"}}, SameKey{SDLK_F10, KMOD_NONE, {"F10"}},
        SameKey{SDLK_F11, KMOD_NONE, {"F11"}}, SameKey{SDLK_F12, KMOD_NONE, {"F12"}},
        SameKey{SDLK_F1, KMOD_LALT, {"F1", false, false, true}},
        SameKey{SDLK_F10, KMOD_LALT, {"F10", false, false, true}}));

TEST(CanvasKeys, TypedCharactersBecomeTheirCodePage437Codes) {
  EXPECT_EQ(formOf(canvasKey({"a"})), "a");
  EXPECT_EQ(formOf(canvasKey({"Z", true})), "Z");
  EXPECT_EQ(formOf(canvasKey({" "})), " ");
  EXPECT_EQ(formOf(canvasKey({"\xC3\xA9"})), "\x82");           // é
  // Ctrl and Alt together still type a character, whereas Ctrl alone makes a shortcut that gives
  // nothing, as with Ctrl+R below.
  EXPECT_EQ(formOf(canvasKey({"@", false, true, true})), "@");  // AltGr, as some systems report it
  EXPECT_EQ(canvasKey({"\xE2\x82\xAC"}), std::nullopt);         // € is not in the code page
}

TEST(CanvasKeys, ShortcutsAndKeysOfNoUseGiveNothing) {
  EXPECT_EQ(canvasKey({"r", false, true}), std::nullopt);                        // Ctrl+R
  EXPECT_EQ(canvasKey({"ArrowLeft", false, false, false, true}), std::nullopt);  // Meta+Left
  // These names are longer than one character but name no key the program knows, so they must not
  // be taken for typed text.
  for (std::string_view name : {"Shift", "Control", "CapsLock", "Dead", "Unidentified", "F13"}) {
    EXPECT_EQ(canvasKey({name}), std::nullopt) << name;
  }
}

TEST(CanvasKeys, ThePageKeepsTheFunctionKeysFromTheBrowserButReloadFullScreenAndTools) {
  for (std::string_view name : {"F1", "F2", "F3", "F4", "ArrowDown", " ", "Tab", "Backspace"}) {
    EXPECT_TRUE(stopsBrowserAction({name})) << name;
  }
  // F11 and F12 do translate to keys in the table above, yet the browser keeps its own action for
  // them: the two functions answer separate questions.
  for (std::string_view name : {"F5", "F11", "F12", "Shift"}) {
    EXPECT_FALSE(stopsBrowserAction({name})) << name;
  }
  EXPECT_FALSE(stopsBrowserAction({"r", false, true}));
}

// Plain Tab moves the focus only while the program has no use for it. Shift+Tab moves it in both
// cases, so the keyboard can always leave the picture. Tab with Ctrl or Alt does not move it.
TEST(CanvasKeys, TabLeavesThePictureUnlessTheProgramUsesItAndShiftTabAlways) {
  struct Case {
    BrowserKey key;
    bool programTakesTab;
    bool moves;
  };
  for (const Case& c :
       {Case{{"Tab"}, false, true}, Case{{"Tab"}, true, false}, Case{{"Tab", true}, true, true},
        Case{{"Tab", true}, false, true}, Case{{"Tab", false, true}, false, false},
        Case{{"Tab", false, false, true}, false, false}, Case{{"ArrowDown"}, false, false},
        Case{{"Enter"}, false, false}}) {
    EXPECT_EQ(movesFocus(c.key, c.programTakesTab), c.moves)
        << c.key.key << (c.key.shift ? " with Shift" : "") << (c.key.ctrl ? " with Ctrl" : "")
        << (c.key.alt ? " with Alt" : "") << (c.programTakesTab ? ", taken" : "");
  }
}

}  // namespace
}  // namespace tarn
