// A small program for the terminal's end-to-end tests: the game's frame for a board whose title is
// full of control bytes, a row of every low glyph, and the keys it reads echoed as codes.
//   q  quits        b  a burst of 2000 frames     r  reads a line
//   t  turns the F1 trap off and on (while on, F1 runs a handler instead of being echoed)
//   x  calls std::exit(3)      e  throws an exception nobody catches
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "frontends/front_end.h"
#include "view/display.h"
#include "view/frame.h"
#include "view/read_line.h"
#include "view/renderer.h"
#include "world/board.h"

namespace {

using tarn::TextScreen;

// Escape sequences that would set the terminal's title, clear it, leave the alternate screen and
// ring the bell, were they sent as they are.
const std::string hostileTitle =
    "\x1b]2;PWNED\x07"
    "Esc\x1b[2J"
    "Bel\x07"
    "\x1b[?1049l"
    "\x01\x02\x7f\x9b"
    "End";

void writeAt(TextScreen& screen, int row, int column, const std::string& text) {
  screen.setCursor(row, column);
  screen.writeText(text);
}

std::string keyCodes(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (!out.empty()) out += ' ';
    out += std::to_string(static_cast<unsigned char>(c));
  }
  return out;
}

void showGlyphRow(TextScreen& screen) {
  std::string codes;
  for (int code = 1; code < 32; ++code) codes += static_cast<char>(code);
  codes += '\x7f';
  screen.setColour(7, 0);
  writeAt(screen, 24, 1, "Glyphs:");
  writeAt(screen, 24, 9, codes);
  screen.setColour(28, 9);  // light red, blinking, on blue
  writeAt(screen, 24, 44, "Blink");
}

void echoKey(TextScreen& screen, int count, const std::string& key) {
  screen.setColour(14, 0);
  writeAt(screen, 25, 1, std::string(40, ' '));
  writeAt(screen, 25, 1, "Key " + std::to_string(count) + ": " + keyCodes(key));
}

void burst(TextScreen& screen) {
  screen.setColour(10, 0);
  for (int i = 1; i <= 2000; ++i) {
    writeAt(screen, 25, 50, "Burst " + std::to_string(i));
    screen.pollKey();
  }
}

void readName(TextScreen& screen) {
  screen.setColour(15, 0);
  screen.setCursor(24, 50);
  const std::string name = tarn::readLine(screen, "Name? ");
  writeAt(screen, 25, 50, "Read: [" + name + "]");
}

void runProbe(TextScreen& screen) {
  tarn::Board board;
  tarn::resetBoard(board, tarn::Program::Game);
  board.boardName = hostileTitle;
  tarn::Display display{screen, board, tarn::Program::Game};
  screen.setPage(tarn::workPage);
  tarn::drawFrame(display);
  tarn::redrawBoard(display);
  showGlyphRow(screen);

  int handled = 0;
  screen.setFunctionKeyHandler(tarn::FunctionKey::F1, [&] {
    screen.setColour(12, 0);
    writeAt(screen, 25, 30, "F1 handler " + std::to_string(++handled));
  });
  bool trapOn = true;
  screen.enableFunctionKeys({tarn::FunctionKey::F1}, trapOn);

  for (int count = 1;; ++count) {
    const std::string key = screen.waitForKey();
    echoKey(screen, count, key);
    if (key == "q") return;
    if (key == "b") burst(screen);
    if (key == "r") readName(screen);
    if (key == "x") std::exit(3);
    if (key == "e") throw std::runtime_error("not caught");
    if (key == "t") {
      trapOn = !trapOn;
      screen.enableFunctionKeys({tarn::FunctionKey::F1}, trapOn);
    }
  }
}

}  // namespace

int main() {
  auto screen = tarn::openFrontEnd();
  if (!screen) return 1;
  try {
    runProbe(*screen);
  } catch (const tarn::ScreenClosed& closed) {
    return 128 + closed.signal;
  }
  return 0;
}
