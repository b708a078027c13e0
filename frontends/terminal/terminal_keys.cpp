/*
 * Turns what curses reports into the key strings and pointer events the program reads. No state is
 * kept between calls here: the caller owns `held` and passes the same variable to decodeMouse each
 * time. pointerEventMask asks for exactly the states decodeMouse tests, so the two must change
 * together.
 */
#include "terminal_keys.h"

// Without the macros, curses' move(), clear(), erase() and friends cannot clash with C++ names.
#define NCURSES_NOMACROS
#include <curses.h>

#include "screen/cp437.h"
#include "screen/text_screen.h"

namespace tarn {

std::string decodeKey(bool isKeyCode, int code) {
  if (!isKeyCode) {
    if (code == '\r' || code == '\n') return keys::Enter;
    if (code == 8 || code == 127) return keys::Backspace;
    if (code > 0 && code < 127) return std::string(1, static_cast<char>(code));
    // A character beyond ASCII becomes its one code page 437 byte; one with no positive code there
    // gives "", and so does code 0.
    const int typed = code >= 128 ? unicodeToCp437(static_cast<char32_t>(code)) : -1;
    return typed > 0 ? std::string(1, static_cast<char>(typed)) : "";
  }
  struct ScanCode {
    int key, scan;
  };
  static const ScanCode scanCodes[] = {
      {KEY_UP, 72},    {KEY_DOWN, 80}, {KEY_LEFT, 75},  {KEY_RIGHT, 77},  {KEY_HOME, 71},
      {KEY_A1, 71},    {KEY_FIND, 71}, {KEY_END, 79},   {KEY_C1, 79},     {KEY_SELECT, 79},
      {KEY_PPAGE, 73}, {KEY_A3, 73},   {KEY_NPAGE, 81}, {KEY_C3, 81},     {KEY_B2, 76},
      {KEY_IC, 82},    {KEY_DC, 83},   {KEY_BTAB, 15},  {KEY_F(11), 133}, {KEY_F(12), 134}};
  if (code == KEY_ENTER) return keys::Enter;
  if (code == KEY_BACKSPACE) return keys::Backspace;
  // F1 gives 59 and F10 gives 68; F11 and F12 break that run, so they stand in the table.
  for (int n = 1; n <= 10; ++n) {
    if (code == KEY_F(n)) return keys::extended(58 + n);
    // Terminals of the xterm family report Alt+F1..F12 as F49..F60.
    if (code == KEY_F(48 + n)) return keys::altF(n);
  }
  for (const ScanCode& entry : scanCodes) {
    if (entry.key == code) return keys::extended(entry.scan);
  }
  return "";
}

}  // namespace tarn

namespace tarn {

unsigned long pointerEventMask() {
  return BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | REPORT_MOUSE_POSITION;
}

std::optional<MouseEvent> decodeMouse(unsigned long buttons, int x, int y, bool& held) {
  std::optional<MouseAction> action;
  if (buttons & BUTTON1_PRESSED) {
    // Changed before the bounds check below, so a press or release off the page still decides
    // whether later moves are drags.
    held = true;
    action = MouseAction::Press;
  } else if (buttons & BUTTON1_RELEASED) {
    held = false;
    action = MouseAction::Release;
  } else if (buttons & BUTTON3_PRESSED) {
    action = MouseAction::PickUp;
  } else if ((buttons & REPORT_MOUSE_POSITION) && held) {
    action = MouseAction::Drag;
  }
  if (!action || x < 0 || y < 0 || x >= screenColumns || y >= screenRows) return std::nullopt;
  // From 0-based to 1-based, y first: x 79, y 24 becomes 25, 80.
  return MouseEvent{*action, y + 1, x + 1};
}

}  // namespace tarn
