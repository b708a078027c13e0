// The text screen on a real terminal, through ncursesw: the visible page is shown at the
// terminal's top-left corner, keys come from terminfo's decoding, and the terminal is given back
// as it was on every way out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <termios.h>

#include "screen/frame_pacing.h"
#include "screen/paged_screen.h"
#include "screen/quiet_stderr.h"
#include "terminal_colours.h"
#include "terminal_glyphs.h"
#include "terminal_output.h"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace tarn {

// Where the cursor rests for a screen reader, which reads where the cursor is: shown there
// whenever the program shows no cursor of its own. Row 0: the cursor stays hidden then.
struct CursorRest {
  int row = 0;
  int column = 0;
};

class TerminalScreen : public PagedScreen {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error, with a
  // reason to show the user, when it cannot.
  explicit TerminalScreen(std::unique_ptr<Speaker> speaker, CursorRest rest = {});
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  Micros now() const override;

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;
  void forgetShown() override;
  void followMouseReporting(bool on) override;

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
  void readPointer();
  void followResize();
  void followContinue();
  void waitUntilLargeEnough();
  void showSizeNotice();
  void sleepOnInput(Micros until);
  void drawCell(int row, int column, const ScreenCell& cell);
  void send();

  termios modes_{};  // the terminal's modes before curses, given back on every way out
  bool buttonHeld_ = false;
  bool claimed_ = false;  // this screen owns the terminal and the signal handlers
  ::screen* curses_ = nullptr;
  ::_win_st* input_ = nullptr;  // keys are read here, so reading never repaints the screen
  std::optional<TerminalOutput> output_;  // draws the pages; curses draws only the size notice
  ColourDepth depth_ = ColourDepth::Mono;
  std::array<CellStyle, 32 * 8> styles_{};  // by foreground 0..31 and background 0..7
  std::array<TerminalGlyph, 256> glyphs_{};
  Page shown_{};
  bool shownValid_ = false;
  bool cursorShown_ = false;
  int cursorRowShown_ = 0;
  int cursorColumnShown_ = 0;
  bool tooSmall_ = false;
  CursorRest rest_;
  FramePacing pacing_;
  std::optional<QuietStderr> quietStderr_;
};

// The terminal screen, or nullptr after saying why on stderr.
std::unique_ptr<PagedScreen> openTerminalScreen(std::unique_ptr<Speaker> speaker,
                                                CursorRest rest = {});

}  // namespace tarn
