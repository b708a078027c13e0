#include "terminal_screen.h"

// Without the macros, curses' move(), clear(), erase() and friends cannot clash with C++ names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <functional>
#include <stdexcept>

#include "screen/closing_signals.h"
#include "screen/quiet_stderr.h"
#include "terminal_keys.h"
#include "terminal_names.h"
#include "terminal_signals.h"

namespace tarn {

namespace {

bool screenOpen = false;
// Whether the terminal reports the pointer, which every way out must switch off again.
bool mouseOn = false;

// Button-event tracking (with a button held the terminal reports moves too, so a drag paints),
// in SGR's form, which has no limit on the column and says which button was let go. Switching
// off names every mode that may be on.
constexpr std::string_view mouseDragOn = "\033[?1002h\033[?1006h";
constexpr std::string_view mouseAllOff = "\033[?1002l\033[?1006l\033[?1000l";

// How long the start waits for the terminal's answers before the first picture; a late answer
// is followed when it comes, and a terminal that never answers only costs this.
constexpr Micros answerWait = 150'000;
// Bytes read from the terminal at one look, so that a flood cannot hold the program there.
constexpr int readsPerLook = 16;

bool isString(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Terminfo strings may carry padding ("$<5>"), which only a real terminal driver needs.
std::string withoutPadding(const char* value) {
  std::string out;
  for (const char* p = value; isString(value) && *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string capability(const char* name) {
  return withoutPadding(tigetstr(name));
}

// Everything the program may have switched on off again, and the picture cleared: a terminal
// without an alternate screen would show the last frame under the shell's prompt.
std::string leavingSequence() {
  std::string bytes = mouseOn ? std::string(mouseAllOff) : "";
  for (const char* name : {"rmkx", "sgr0", "op", "clear", "cnorm"}) bytes += capability(name);
  return bytes;
}

std::string restoreSequence() {
  return leavingSequence() + capability("rmcup");
}

using ColourString = std::function<std::string(int)>;

// Terminals without setaf and setab number the eight colours blue first (setf, setb).
ColourString colourString(const char* ansiName, const char* oldName) {
  if (const char* ansi = tigetstr(ansiName); isString(ansi)) {
    return [ansi](int colour) { return withoutPadding(tiparm(ansi, colour)); };
  }
  if (const char* old = tigetstr(oldName); isString(old)) {
    return [old](int colour) {
      const int swapped = (colour & ~5) | (colour & 1) << 2 | (colour & 4) >> 2;
      return withoutPadding(tiparm(old, swapped));
    };
  }
  return {};
}

TerminalStrings terminfoStrings(ColourDepth depth) {
  TerminalStrings strings;
  strings.reset = capability("sgr0");
  strings.defaultColours = capability("op");
  strings.clear = capability("clear");
  strings.bold = capability("bold");
  strings.blink = capability("blink");
  strings.reverse = capability("rev");
  strings.showCursor = capability("cnorm");
  strings.hideCursor = capability("civis");
  strings.bottomRightScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  const char* cursorAddress = tigetstr("cup");
  strings.moveTo = [cursorAddress](int row, int column) {
    return withoutPadding(tiparm(cursorAddress, row - 1, column - 1));
  };
  if (depth != ColourDepth::Mono) {
    strings.foreground = colourString("setaf", "setf");
    strings.background = colourString("setab", "setb");
  }
  return strings;
}

// Whatever the terminal takes of it; a terminal that has gone away is noticed by the next wait.
void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// A terminal without an alternate screen keeps the cursor where endwin leaves it, at the bottom
// of the cleared screen: the prompt goes back to the top.
void clearWithoutAlternateScreen() {
  if (capability("smcup").empty()) writeAll(capability("clear"));
}

// std::exit from anywhere in the program skips the screen's destructor, but not this.
void restoreAtExit() {
  if (!screenOpen) return;
  writeAll(leavingSequence());
  mouseOn = false;
  endwin();
  clearWithoutAlternateScreen();
  disarmRestore();
  if (stderrToRestore() >= 0) dup2(stderrToRestore(), STDERR_FILENO);
}

std::terminate_handler previousTerminate = nullptr;

// An exception nobody caught: the terminal first, so that the report that follows can be read.
[[noreturn]] void restoreThenTerminate() {
  restoreAtExit();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

// The Linux console takes Esc ] for its palette and prints the rest; its background is black
// unless set otherwise. Elsewhere the question ends in the string terminator, not BEL, so that a
// terminal that knows no such command writes a few characters the first picture clears, and
// does not ring.
bool asksForBackground() {
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strncmp(term, "linux", 5) != 0;
}

// A terminal hung up, or a pty whose other side was closed: whatever is written is lost.
bool terminalGone() {
  pollfd watched{STDOUT_FILENO, POLLOUT, 0};
  return poll(&watched, 1, 0) < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The character a byte above 127 stands for in a locale that is not UTF-8.
char32_t localeCharacter(uint8_t byte) {
  const wint_t wide = btowc(byte);
  return wide == WEOF ? 0 : static_cast<char32_t>(wide);
}

}  // namespace

// ---- The screen --------------------------------------------------------------------------

TerminalScreen::TerminalScreen(std::unique_ptr<Speaker> speaker, ScreenReading reading)
    : PagedScreen(std::move(speaker)), reading_(reading) {
  try {
    open();
  } catch (...) {
    close();
    throw;
  }
}

TerminalScreen::~TerminalScreen() {
  close();
}

Micros TerminalScreen::now() const {
  return steadyClockNow();
}

void TerminalScreen::open() {
  if (screenOpen) throw std::runtime_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("this program runs in a terminal (standard input and output)");
  }
  screenOpen = true;
  claimed_ = true;
  static const bool atExitRegistered = std::atexit(restoreAtExit) == 0;
  (void)atExitRegistered;
  previousTerminate = std::set_terminate(restoreThenTerminate);
  // Only the character type: numbers in files and on screen keep the C locale's form.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  tcgetattr(STDIN_FILENO, &modes_);
  // Before curses starts, so that it leaves these signals to us.
  catchTerminalSignals();
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) throw std::runtime_error(unusableTerminalMessage("cannot use"));
  armRestore(restoreSequence(), modes_);
  if (!isString(tigetstr("cup"))) {
    throw std::runtime_error(unusableTerminalMessage("cannot place the cursor on"));
  }
  setUpModes();
  setUpColours();
  setUpGlyphs();
  setUpInput(unicode_);
  output_.emplace(terminfoStrings(depth_), LINES, COLS);
  // What curses has to send first (the alternate screen, the hidden cursor) goes before the page.
  wnoutrefresh(stdscr);
  doupdate();
  writeAll(capability("smkx"));
  askTerminal();
  placePicture();
  muteStderr();
}

void TerminalScreen::close() {
  if (!claimed_) return;
  if (curses_ != nullptr) {
    // Nothing is sent to a terminal that has gone away.
    if (!terminalGone()) {
      writeAll(leavingSequence());
      endwin();
      clearWithoutAlternateScreen();
    }
    mouseOn = false;
    delscreen(curses_);
    curses_ = nullptr;
  }
  disarmRestore();
  unmuteStderr();
  releaseSignals();
  std::set_terminate(previousTerminate);
  screenOpen = false;
  claimed_ = false;
}

void TerminalScreen::setUpModes() {
  // cbreak rather than raw: Ctrl-C still ends the program, through SIGINT.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Curses never reads the keyboard here, and must not hold back the size notice for keys.
  typeahead(-1);
  curs_set(0);
}

void TerminalScreen::setUpColours() {
  depth_ =
      has_colors() && start_color() == OK ? colourDepthFor(COLORS, COLOR_PAIRS) : ColourDepth::Mono;
  for (int foreground = 0; foreground < 32; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      const CellStyle style = cellStyle(foreground, background, depth_);
      styles_[foreground * 8 + background] = style;
      if (depth_ == ColourDepth::Mono || foreground >= 16) continue;
      if (style.pair == 0) {
        assume_default_colors(style.foreground, style.background);
      } else {
        init_extended_pair(style.pair, style.foreground, style.background);
      }
    }
  }
}

void TerminalScreen::setUpGlyphs() {
  const bool unicode = unicode_ && !ambiguousWide_;
  for (int code = 0; code < 256; ++code) {
    TerminalGlyph glyph = terminalGlyph(static_cast<uint8_t>(code), unicode);
    // A glyph the locale would draw wider than one cell would push the rest of the row along.
    if (unicode && wcwidth(static_cast<wchar_t>(glyph.character)) != 1) {
      glyph = terminalGlyph(static_cast<uint8_t>(code), false);
    }
    glyphs_[code] = glyph;
  }
}

void TerminalScreen::setUpInput(bool unicode) {
  input_.emplace(terminfoKeySequences(capability), unicode, localeCharacter);
}

// Asks the terminal, in one go, how wide it draws a box line (written at the start of row 2, then
// where is the cursor? On row 1 the answer would read as xterm's Alt+F3) and which background it
// has of its own. Terminals answer in the order asked, so the cursor's answer comes last; one that
// does not know the background question passes over it. Only terminals whose entry says they
// answer the cursor question are asked.
void TerminalScreen::askTerminal() {
  const std::string whereIsTheCursor = capability("u7");
  if (whereIsTheCursor.empty() || reading_.on()) return;
  std::string questions;
  if (unicode_) questions += withoutPadding(tiparm(tigetstr("cup"), 1, 0)) + "\u2500";
  if (asksForBackground()) questions += "\033]11;?\033\\";
  questions += whereIsTheCursor;
  writeAll(questions);
  answerAwaited_ = true;
  const Micros until = now() + answerWait;
  while (answerAwaited_ && now() < until && closeRequest() == 0) {
    sleepOnInput(until);
    readInput(true);
  }
}

// Anything written to a terminal's stderr while the screen is up would scribble over it.
void TerminalScreen::muteStderr() {
  quietStderr_.emplace(QuietStderr::When::OnATerminal);
  setStderrToRestore(quietStderr_->saved());
}

void TerminalScreen::unmuteStderr() {
  setStderrToRestore(-1);
  quietStderr_.reset();
}

void TerminalScreen::throwIfClosed() const {
  if (closeRequest() != 0) throw ScreenClosed{closeRequest()};
}

void TerminalScreen::fetchInput() {
  throwIfClosed();
  if (takeContinue()) followContinue();
  if (takeResize()) followResize();
  if (!area_.fits) waitUntilLargeEnough();
  readInput(true);
}

// Keys go to the queue only when kept; the terminal's answers are followed either way.
void TerminalScreen::readInput(bool keep) {
  readAvailableBytes();
  while (const auto event = input_->next(now())) follow(*event, keep);
}

void TerminalScreen::readAvailableBytes() {
  char bytes[4096];
  for (int count = 0; count < readsPerLook; ++count) {
    pollfd watched{STDIN_FILENO, POLLIN, 0};
    if (poll(&watched, 1, 0) <= 0 || !(watched.revents & POLLIN)) return;
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The other side of the terminal has gone: nothing more can be read or shown.
      if (got == 0 || errno == EIO) requestClose(SIGHUP);
      return;
    }
    input_->feed(std::string_view(bytes, static_cast<size_t>(got)), now());
  }
}

void TerminalScreen::follow(const TerminalEvent& event, bool keep) {
  switch (event.kind) {
    case TerminalEvent::Kind::Key:
      if (keep) queueEvent(event.key);
      return;
    case TerminalEvent::Kind::Pointer:
      if (const auto pointer = pointerEvent(event.pointer, buttonHeld_, area_.top, area_.left);
          pointer && keep) {
        queueEvent(InputEvent::ofPointer(*pointer));
      }
      return;
    case TerminalEvent::Kind::CursorPosition:
      followWidthAnswer(event);
      return;
    case TerminalEvent::Kind::Background:
      followBackgroundAnswer(event);
      return;
  }
}

// The box line went at column 1: a cursor at column 3 or beyond has passed a wide glyph.
void TerminalScreen::followWidthAnswer(const TerminalEvent& event) {
  if (!answerAwaited_) return;
  answerAwaited_ = false;
  if (!unicode_ || event.column <= 2) return;
  ambiguousWide_ = true;
  setUpGlyphs();
  forgetShown();
}

void TerminalScreen::followBackgroundAnswer(const TerminalEvent& event) {
  const bool centred = !isBlack(event.rgb);
  if (centred == centred_) return;
  centred_ = centred;
  placePicture();
  forgetShown();
}

void TerminalScreen::followMouseReporting(bool on) {
  if (curses_ == nullptr) return;
  writeAll(on ? mouseDragOn : mouseAllOff);
  mouseOn = on;
  buttonHeld_ = false;
  // A signal that ends or stops the program now switches the pointer off with the rest.
  armRestore(restoreSequence(), modes_);
}

void TerminalScreen::placePicture() {
  area_ = pictureArea(LINES, COLS, rowsNeeded_, centred_);
  output_->resize(LINES, COLS, area_.top, area_.left);
}

void TerminalScreen::followResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  placePicture();
  // The terminal may have reflowed what it showed: paint everything anew.
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
}

// Back from a stop, the terminal shows the shell's screen, in the shell's modes; it may also have
// changed size meanwhile, which only the shell was told.
void TerminalScreen::followContinue() {
  writeAll(capability("smcup") + capability("smkx") +
           (mouseOn ? std::string(mouseDragOn) : std::string()));
  followResize();
  forgetShown();
}

void TerminalScreen::forgetShown() {
  shownValid_ = false;
  if (output_) output_->forget();
}

void TerminalScreen::waitUntilLargeEnough() {
  while (!area_.fits) {
    showSizeNotice();
    sleepOnInput(forever);
    throwIfClosed();
    if (takeResize()) followResize();
    // Keys typed at a notice would act unseen.
    readInput(false);
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
}

void TerminalScreen::showSizeNotice() {
  werase(stdscr);
  const std::string lines[] = {
      "Tarnwick needs an 80 x " + std::to_string(rowsNeeded_) + " terminal",
      "(this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")"};
  const CellStyle& style = styles_[15 * 8];
  int pair = style.pair;
  wattr_set(stdscr, style.bold ? A_BOLD : A_NORMAL, static_cast<short>(pair), &pair);
  const int top = std::max(0, (LINES - 2) / 2);
  for (int i = 0; i < 2 && top + i < LINES; ++i) {
    const int width = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + i, std::max(0, (COLS - width) / 2), lines[i].c_str(),
               std::min(width, COLS));
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  output_->resetPen();
  output_->placeCursor(false, 1, 1);
  send();
  cursorShown_ = false;
  wnoutrefresh(stdscr);
  doupdate();
  output_->forget();
}

void TerminalScreen::sleepOnInput(Micros until) {
  if (const auto esc = input_->deadline()) until = std::min(until, *esc);
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (until != forever) {
    const Micros left = std::max<Micros>(0, until - now());
    timeout.tv_sec = static_cast<time_t>(left / 1'000'000);
    timeout.tv_nsec = static_cast<long>(left % 1'000'000) * 1000;
    limit = &timeout;
  }
  if (ppoll(watched, 2, limit, nullptr) <= 0) return;
  if (watched[1].revents & POLLIN) drainWakes();
  // The terminal has gone away: nothing more can be read or shown.
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) requestClose(SIGHUP);
}

void TerminalScreen::waitForInput(Micros deadline) {
  throwIfClosed();
  if (resizePending() || continuePending()) return;
  sleepOnInput(std::min(deadline, pacing_.due()));
  throwIfClosed();
}

void TerminalScreen::drawCell(int row, int column, const ScreenCell& cell) {
  const CellStyle& style = styles_[(cell.foreground & 31) * 8 + (cell.background & 7)];
  output_->drawCell(row, column, style, glyphs_[cell.character]);
}

void TerminalScreen::send() {
  writeAll(output_->takeBytes());
}

void TerminalScreen::present() {
  if (curses_ == nullptr) return;
  const Page& visible = page(visiblePage());
  const bool resting = !cursorVisible() && reading_.on();
  const bool cursorOn = cursorVisible() || resting;
  const int row = std::clamp(resting ? reading_.restRow : cursorRow(), 1, screenRows);
  const int column = std::clamp(resting ? reading_.restColumn : cursorColumn(), 1, screenColumns);
  // Something drawn below what a small terminal shows is never lost: the notice asks for room.
  if (const int needed = rowsNeeded(visible, cursorOn, row); needed != rowsNeeded_) {
    rowsNeeded_ = needed;
    placePicture();
    if (!area_.fits) {
      // Curses knows nothing of the picture it clears away.
      clearok(curscr, TRUE);
      showSizeNotice();
    }
  }
  if (!area_.fits) return;
  const bool cursorSame = cursorOn == cursorShown_ &&
                          (!cursorOn || (row == cursorRowShown_ && column == cursorColumnShown_));
  if (shownValid_ && cursorSame && visible == shown_) {
    pacing_.nothingToDraw();
    return;
  }
  const Micros time = now();
  if (shownValid_ && pacing_.holdsBack(time)) return;
  if (!shownValid_) output_->clear();
  for (int r = 1; r <= area_.rows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      if (!shownValid_ || visible[r][c] != shown_[r][c]) drawCell(r, c, visible[r][c]);
    }
  }
  output_->placeCursor(cursorOn, row, column);
  send();
  cursorShown_ = cursorOn;
  cursorRowShown_ = row;
  cursorColumnShown_ = column;
  shown_ = visible;
  shownValid_ = true;
  pacing_.drawn(time);
}

std::unique_ptr<PagedScreen> openTerminalScreen(std::unique_ptr<Speaker> speaker,
                                                ScreenReading reading) {
  try {
    return std::make_unique<TerminalScreen>(std::move(speaker), reading);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Tarnwick: %s\n", error.what());
    return nullptr;
  }
}

}  // namespace tarn
