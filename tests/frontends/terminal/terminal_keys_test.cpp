// Keys from curses in the forms pollKey gives them.
#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>

#include "frontends/terminal/terminal_keys.h"
#include "screen/text_screen.h"

namespace tarn {
namespace {

struct KeyCase {
  bool isKeyCode;
  int code;
  std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << (c.isKeyCode ? "key code " : "character ") << c.code;
}

class DecodeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKeyTest, GivesTheKeysForm) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(decodeKey(c.isKeyCode, c.code), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    KeyCodes, DecodeKeyTest,
    testing::Values(KeyCase{true, KEY_UP, keys::Up}, KeyCase{true, KEY_DOWN, keys::Down},
                    KeyCase{true, KEY_LEFT, keys::Left}, KeyCase{true, KEY_RIGHT, keys::Right},
                    KeyCase{true, KEY_F(1), keys::F1}, KeyCase{true, KEY_F(2), keys::F2},
                    KeyCase{true, KEY_F(3), keys::F3}, KeyCase{true, KEY_F(4), keys::F4},
                    KeyCase{true, KEY_F(10), keys::extended(68)},
                    KeyCase{true, KEY_F(49), keys::altF(1)},
                    KeyCase{true, KEY_F(58), keys::altF(10)}, KeyCase{true, KEY_HOME, keys::Home},
                    KeyCase{true, KEY_END, keys::End}, KeyCase{true, KEY_PPAGE, keys::PageUp},
                    KeyCase{true, KEY_NPAGE, keys::PageDown}, KeyCase{true, KEY_IC, keys::Insert},
                    KeyCase{true, KEY_DC, keys::Delete},
                    // The keypad's own codes, and the names some terminals give Home and End.
                    KeyCase{true, KEY_A1, keys::Home}, KeyCase{true, KEY_C3, keys::PageDown},
                    KeyCase{true, KEY_FIND, keys::Home}, KeyCase{true, KEY_SELECT, keys::End},
                    KeyCase{true, KEY_ENTER, keys::Enter},
                    KeyCase{true, KEY_BACKSPACE, keys::Backspace},
                    // What the programs have no use for is dropped, not passed on as junk.
                    KeyCase{true, KEY_RESIZE, ""}, KeyCase{true, KEY_MOUSE, ""}));

INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeKeyTest,
    testing::Values(KeyCase{false, 'a', "a"}, KeyCase{false, 'Q', "Q"},
                    KeyCase{false, ' ', keys::Space},
                    // Enter is 13 whatever the terminal sends; Backspace 8, also for DEL.
                    KeyCase{false, '\r', keys::Enter}, KeyCase{false, '\n', keys::Enter},
                    KeyCase{false, 127, keys::Backspace}, KeyCase{false, 8, keys::Backspace},
                    KeyCase{false, '\t', keys::Tab}, KeyCase{false, 27, keys::Esc},
                    KeyCase{false, 3, "\x03"},
                    // Typed characters come back as their code-page-437 codes.
                    KeyCase{false, 0x00E9, "\x82"}, KeyCase{false, 0x00DF, "\xE1"},
                    KeyCase{false, 0x2592, "\xB1"},
                    // A glyph of a control code must not turn into that code (Enter, Esc).
                    KeyCase{false, 0x266A, ""}, KeyCase{false, 0x2190, ""},
                    KeyCase{false, 0x4E2D, ""}, KeyCase{false, 0, ""}));

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// curses' button states for the pointer, one row per event, in the order a hand makes them.
TEST(TerminalMouse, CursesEventsBecomePointerEvents) {
  struct Case {
    unsigned long buttons;
    int x, y;
    std::optional<MouseEvent> expected;
  };
  const Case cases[] = {
      {REPORT_MOUSE_POSITION, 5, 5, std::nullopt},  // a move with no button held
      {BUTTON1_PRESSED, 9, 4, MouseEvent{MouseAction::Press, 5, 10}},
      {REPORT_MOUSE_POSITION, 10, 4, MouseEvent{MouseAction::Drag, 5, 11}},
      {BUTTON1_RELEASED, 10, 4, MouseEvent{MouseAction::Release, 5, 11}},
      {REPORT_MOUSE_POSITION, 11, 4, std::nullopt},
      {BUTTON3_PRESSED, 0, 0, MouseEvent{MouseAction::PickUp, 1, 1}},
      {BUTTON1_PRESSED, 79, 24, MouseEvent{MouseAction::Press, 25, 80}},
      {BUTTON1_PRESSED, 80, 3, std::nullopt},   // right of the 80 columns
      {BUTTON1_RELEASED, 3, 25, std::nullopt},  // below the 25 rows
      {BUTTON2_PRESSED, 3, 3, std::nullopt},
  };
  bool held = false;
  for (const Case& c : cases) {
    EXPECT_EQ(decodeMouse(c.buttons, c.x, c.y, held), c.expected)
        << std::hex << c.buttons << std::dec << " at " << c.x << ", " << c.y;
  }
  EXPECT_EQ(pointerEventMask() & BUTTON2_PRESSED, 0u);
}

}  // namespace
}  // namespace tarn
