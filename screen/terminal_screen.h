// The text screen on a real terminal, through ncursesw: the visible page is shown at the
// terminal's top-left corner, keys come from terminfo's decoding, and the terminal is given back
// as it was on every way out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "paged_screen.h"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace tarn {

// How many colours the terminal can show, best first.
enum class ColourDepth {
  Direct,   // any RGB colour: the text-mode palette exactly
  Cube256,  // the standard 256-colour table: its nearest entries, the user's palette untouched
  Sixteen,  // the ANSI colours 0..15
  Eight,    // the ANSI colours 0..7, bold for the bright foregrounds
  Mono,     // no colour: bold for the bright foregrounds
};

ColourDepth colourDepthFor(int colours, int pairs);

// What one cell's colours become on the terminal.
struct CellStyle {
  int pair = 0;        // the curses colour pair
  int foreground = 0;  // terminal colour numbers (0xRRGGBB for Direct)
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// Foreground 0..31 (16..31 blink), background 0..15 of which the low three bits show.
CellStyle cellStyle(int foreground, int background, ColourDepth depth);
// Colour pairs the styles of a depth use, 0..pairsUsed-1.
int pairsUsed(ColourDepth depth);

// The text-mode colour numbers are not ANSI's: there 1 is blue and 4 red, 3 cyan and 6 brown.
int ansiColour(int textColour);
uint32_t textModeRgb(int textColour);
// The entry 16..255 of the standard 256-colour table closest to the colour.
int nearestCubeColour(uint32_t rgb);

// What a page cell's character becomes: always a printable character; `reverse` draws it in
// reverse video (the ASCII stand-in for a full block is a blank in the foreground colour).
struct TerminalGlyph {
  char32_t character = U' ';
  bool reverse = false;
  bool operator==(const TerminalGlyph&) const = default;
};
TerminalGlyph terminalGlyph(uint8_t code, bool unicode);

// A key from curses (a key code, or a character) in the form pollKey gives it; "" for keys the
// programs have no use for.
std::string decodeKey(bool isKeyCode, int code);

class TerminalScreen : public PagedScreen {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error, with a
  // reason to show the user, when it cannot.
  TerminalScreen();
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  Micros now() const override;

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;

 private:
  void open();
  void close();
  void setUpModes();
  void setUpColours();
  void setUpGlyphs(bool unicode);
  void muteStderr();
  void unmuteStderr();
  void throwIfClosed() const;
  void readKeys(bool keep);
  void followResize();
  void waitUntilLargeEnough();
  void showSizeNotice();
  void sleepOnInput(Micros until);
  void drawCell(int row, int column, const ScreenCell& cell);
  void placeCursor(bool visible, int row, int column);

  bool claimed_ = false;  // this screen owns the terminal and the signal handlers
  ::screen* curses_ = nullptr;
  ::_win_st* input_ = nullptr;  // keys are read here, so reading never repaints the screen
  ColourDepth depth_ = ColourDepth::Mono;
  std::array<CellStyle, 32 * 8> styles_{};  // by foreground 0..31 and background 0..7
  std::array<TerminalGlyph, 256> glyphs_{};
  Page shown_{};
  bool shownValid_ = false;
  bool cursorShown_ = false;
  int cursorRowShown_ = 0;
  int cursorColumnShown_ = 0;
  bool tooSmall_ = false;
  Micros lastFrame_ = 0;
  Micros frameDue_ = forever;
  int savedStderr_ = -1;
};

// The terminal screen, or nullptr after saying why on stderr.
std::unique_ptr<PagedScreen> openTerminalScreen();

}  // namespace tarn
