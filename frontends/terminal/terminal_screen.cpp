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
#include "screen/printable.h"
#include "screen/quiet_stderr.h"
#include "terminal_keys.h"
#include "terminal_signals.h"

namespace tarn {

namespace {

bool screenOpen = false;
// Whether the terminal reports the pointer, which every way out must switch off again.
bool mouseOn = false;

// Button-event tracking: with a button held the terminal reports moves too, so a drag paints.
// Switching off names every mode curses or we may have switched on.
constexpr std::string_view mouseDragOn = "\033[?1002h";
constexpr std::string_view mouseAllOff = "\033[?1002l\033[?1006l\033[?1000l";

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

std::string restoreSequence() {
  std::string bytes;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) bytes += capability(name);
  return bytes;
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

// std::exit from anywhere in the program skips the screen's destructor, but not this.
void restoreAtExit() {
  if (!screenOpen) return;
  if (mouseOn) writeAll(mouseAllOff);
  putp(capability("sgr0").c_str());
  endwin();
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

std::string termName() {
  const char* term = std::getenv("TERM");
  return printableText(term != nullptr ? term : "", 40);
}

// A terminal hung up, or a pty whose other side was closed: whatever is written is lost.
bool terminalGone() {
  pollfd watched{STDOUT_FILENO, POLLOUT, 0};
  return poll(&watched, 1, 0) < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

// ---- The screen --------------------------------------------------------------------------

TerminalScreen::TerminalScreen(std::unique_ptr<Speaker> speaker, CursorRest rest)
    : PagedScreen(std::move(speaker)), rest_(rest) {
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
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  termios& modes = modes_;
  tcgetattr(STDIN_FILENO, &modes);
  // Before curses starts, so that it leaves these signals to us.
  catchTerminalSignals();
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    throw std::runtime_error("cannot use this terminal (TERM=" + termName() + ")");
  }
  armRestore(restoreSequence(), modes);
  if (!isString(tigetstr("cup"))) {
    throw std::runtime_error("this terminal cannot place the cursor (TERM=" + termName() + ")");
  }
  setUpModes();
  setUpColours();
  setUpGlyphs(unicode);
  output_.emplace(terminfoStrings(depth_), screenRows, screenColumns);
  tooSmall_ = LINES < screenRows || COLS < screenColumns;
  // What curses has to send first (the alternate screen, the hidden cursor) goes before the page.
  wnoutrefresh(stdscr);
  doupdate();
  muteStderr();
}

void TerminalScreen::close() {
  if (!claimed_) return;
  if (input_ != nullptr) delwin(input_);
  input_ = nullptr;
  if (curses_ != nullptr && mouseOn) {
    mousemask(0, nullptr);
    writeAll(mouseAllOff);
    mouseOn = false;
  }
  if (curses_ != nullptr) {
    // Nothing is sent to a terminal that has gone away.
    if (!terminalGone()) {
      if (output_) {
        output_->resetPen();
        send();
      }
      endwin();
    }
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
  set_escdelay(25);
  curs_set(0);
  input_ = newwin(1, 1, 0, 0);
  if (input_ == nullptr) throw std::runtime_error("cannot read the keyboard");
  keypad(input_, TRUE);
  nodelay(input_, TRUE);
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

void TerminalScreen::setUpGlyphs(bool unicode) {
  for (int code = 0; code < 256; ++code) {
    TerminalGlyph glyph = terminalGlyph(static_cast<uint8_t>(code), unicode);
    // A glyph the locale would draw wider than one cell would push the rest of the row along.
    if (unicode && wcwidth(static_cast<wchar_t>(glyph.character)) != 1) {
      glyph = terminalGlyph(static_cast<uint8_t>(code), false);
    }
    glyphs_[code] = glyph;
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
  if (tooSmall_) waitUntilLargeEnough();
  readKeys(true);
}

void TerminalScreen::readKeys(bool keep) {
  // Bounded, so that a flood of input cannot hold the program here.
  for (int count = 0; count < 1024; ++count) {
    wint_t code = 0;
    const int status = wget_wch(input_, &code);
    if (status == ERR) return;
    if (!keep) continue;
    if (status == KEY_CODE_YES && code == KEY_MOUSE) {
      readPointer();
      continue;
    }
    std::string key = decodeKey(status == KEY_CODE_YES, static_cast<int>(code));
    if (!key.empty()) queueKey(std::move(key));
  }
}

void TerminalScreen::readPointer() {
  MEVENT event{};
  if (getmouse(&event) != OK) return;
  const auto pointer = decodeMouse(event.bstate, event.x, event.y, buttonHeld_);
  if (pointer) queueKey(mouseKeyForm(*pointer));
}

void TerminalScreen::followMouseReporting(bool on) {
  if (curses_ == nullptr) return;
  mouseinterval(0);
  mousemask(on ? static_cast<mmask_t>(pointerEventMask()) : 0, nullptr);
  writeAll(on ? mouseDragOn : mouseAllOff);
  mouseOn = on;
  buttonHeld_ = false;
  // A signal that ends the program now switches the pointer off with the rest.
  armRestore(restoreSequence() + (on ? std::string(mouseAllOff) : ""), modes_);
}

void TerminalScreen::followResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = LINES < screenRows || COLS < screenColumns;
  // The terminal may have reflowed what it showed: paint everything anew.
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
}

// Back from a stop, curses has painted its own empty screen over the picture; the terminal may
// also have changed size meanwhile, which only the shell was told.
void TerminalScreen::followContinue() {
  followResize();
  forgetShown();
  // Stopping gave the shell a terminal without the pointer; a program that asked has it again.
  if (mouseOn) {
    mousemask(0, nullptr);
    followMouseReporting(true);
  }
}

void TerminalScreen::forgetShown() {
  shownValid_ = false;
  if (output_) output_->forget();
}

void TerminalScreen::waitUntilLargeEnough() {
  while (tooSmall_) {
    showSizeNotice();
    sleepOnInput(forever);
    throwIfClosed();
    if (takeResize()) followResize();
    // Keys typed at a notice would act unseen.
    readKeys(false);
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
}

void TerminalScreen::showSizeNotice() {
  werase(stdscr);
  const std::string lines[] = {
      "Tarnwick needs an 80 x 25 terminal",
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
  if (curses_ == nullptr || tooSmall_) return;
  const Page& visible = page(visiblePage());
  const bool resting = !cursorVisible() && rest_.row > 0;
  const bool cursorOn = cursorVisible() || resting;
  const int row = std::clamp(resting ? rest_.row : cursorRow(), 1, screenRows);
  const int column = std::clamp(resting ? rest_.column : cursorColumn(), 1, screenColumns);
  const bool cursorSame = cursorOn == cursorShown_ &&
                          (!cursorOn || (row == cursorRowShown_ && column == cursorColumnShown_));
  if (shownValid_ && cursorSame && visible == shown_) {
    pacing_.nothingToDraw();
    return;
  }
  const Micros time = now();
  if (shownValid_ && pacing_.holdsBack(time)) return;
  if (!shownValid_) output_->clear();
  for (int r = 1; r <= screenRows; ++r) {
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

std::unique_ptr<PagedScreen> openTerminalScreen(std::unique_ptr<Speaker> speaker, CursorRest rest) {
  try {
    return std::make_unique<TerminalScreen>(std::move(speaker), rest);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Tarnwick: %s\n", error.what());
    return nullptr;
  }
}

}  // namespace tarn
