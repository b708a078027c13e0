// The text screen on a real terminal, through ncursesw's terminfo: the visible page is shown at
// the terminal's top-left corner (centred in a much larger terminal whose own background is not
// black), the terminal's input is decoded here (terminal_input.h), and the terminal is given back
// as it was, the picture cleared, on every way out.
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
#include "terminal_area.h"
#include "terminal_colours.h"
#include "terminal_glyphs.h"
#include "terminal_input.h"
#include "terminal_output.h"

struct screen;  // ncurses' SCREEN

namespace tarn {

// For a screen reader, which reads where the cursor is and says what is written: the cursor rests
// on this cell whenever the program shows none of its own, and the terminal is asked nothing (the
// questions' probe character and the answers would be read out). Row 0: not for a screen reader.
struct ScreenReading {
  int restRow = 0;
  int restColumn = 0;
  bool on() const { return restRow > 0; }
};

class TerminalScreen : public PagedScreen {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error, with a
  // reason to show the user, when it cannot.
  explicit TerminalScreen(std::unique_ptr<Speaker> speaker, ScreenReading reading = {});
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
  void setUpGlyphs();
  void setUpInput(bool unicode);
  void askTerminal();
  void muteStderr();
  void unmuteStderr();
  void throwIfClosed() const;
  void readInput(bool keep);
  void readAvailableBytes();
  void follow(const TerminalEvent& event, bool keep);
  void followWidthAnswer(const TerminalEvent& event);
  void followBackgroundAnswer(const TerminalEvent& event);
  void followResize();
  void followContinue();
  void placePicture();
  void waitUntilLargeEnough();
  void showSizeNotice();
  void sleepOnInput(Micros until);
  void drawCell(int row, int column, const ScreenCell& cell);
  void send();

  termios modes_{};       // the terminal's modes before curses, given back on every way out
  bool claimed_ = false;  // this screen owns the terminal and the signal handlers
  ::screen* curses_ = nullptr;
  std::optional<TerminalOutput> output_;  // draws the pages; curses draws only the size notice
  std::optional<TerminalInput> input_;
  bool buttonHeld_ = false;
  ColourDepth depth_ = ColourDepth::Mono;
  std::array<CellStyle, 32 * 8> styles_{};  // by foreground 0..31 and background 0..7
  std::array<TerminalGlyph, 256> glyphs_{};
  bool unicode_ = false;
  // The terminal draws East Asian ambiguous glyphs (box lines, shades) two cells wide.
  bool ambiguousWide_ = false;
  bool answerAwaited_ = false;  // the terminal was asked where its cursor stands
  bool centred_ = false;        // the terminal's own background is not black
  int rowsNeeded_ = framedRows;
  PictureArea area_;
  Page shown_{};
  bool shownValid_ = false;
  bool cursorShown_ = false;
  int cursorRowShown_ = 0;
  int cursorColumnShown_ = 0;
  ScreenReading reading_;
  FramePacing pacing_;
  std::optional<QuietStderr> quietStderr_;
};

// The terminal screen, or nullptr after saying why on stderr.
std::unique_ptr<PagedScreen> openTerminalScreen(std::unique_ptr<Speaker> speaker,
                                                ScreenReading reading = {});

}  // namespace tarn
