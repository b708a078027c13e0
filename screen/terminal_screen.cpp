/*
 * Drives a curses terminal as the 80 by 25 screen. Opening it works out a style for each colour
 * combination and a glyph for each character code, so that present only compares cells with what
 * was last shown and draws the differences, at most 60 times a second. Closing and resize signals
 * set flags and wake sleepOnInput through a pipe; fetchInput and waitForInput then act on the
 * flags. The terminal is given back by close, the exit hook, the terminate handler or a signal
 * handler, and open prepares what those need before it mutes stderr.
 */
#include "terminal_screen.h"

// Without the macros, curses' move(), clear(), erase() and friends cannot clash with C++ names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <limits>
#include <stdexcept>

#include "cp437.h"
#include "system_speaker.h"

namespace tarn {

namespace {

// Text-mode colours hold blue in bit 0 and red in bit 2, ANSI colours the other way round: 1
// (blue) becomes 4, and 3 (cyan) becomes 6.
constexpr std::array<int, 8> ansiOfTextColour{0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<uint32_t, 16> textModePalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Pair 0 is curses' default pair; the other depths leave it alone and number theirs from 1.
int pairOf(int foreground, int background) {
  // Foreground 15 on background 1 is pair 1 + 15 + 16 = 32; the highest, 15 on 7, is 128.
  return 1 + foreground + 16 * background;
}

uint32_t cubeEntry(int index) {
  constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const uint32_t grey = 8 + 10 * (index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  // Entries 16 to 231 are a cube of six levels a channel: 196 gives 180, so levels 5, 0 and 0,
  // which is 0xFF0000.
  const int i = index - 16;
  return static_cast<uint32_t>(levels[i / 36] << 16 | levels[i / 6 % 6] << 8 | levels[i % 6]);
}

long distance(uint32_t a, uint32_t b) {
  long sum = 0;
  for (int shift : {16, 8, 0}) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

}  // namespace

ColourDepth colourDepthFor(int colours, int pairs) {
  // The richest depth that fits wins. Many colours with too few pairs fall back: 256 colours but
  // only 64 pairs give Eight, as the richer depths need 129.
  const int wanted = pairsUsed(ColourDepth::Sixteen);
  if (colours >= 0x1000000 && pairs >= wanted) return ColourDepth::Direct;
  if (colours >= 256 && pairs >= wanted) return ColourDepth::Cube256;
  if (colours >= 16 && pairs >= wanted) return ColourDepth::Sixteen;
  if (colours >= 8 && pairs >= pairsUsed(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::Mono;
}

int pairsUsed(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Eight:
      return 64;
    case ColourDepth::Mono:
      return 0;
    default:
      return pairOf(15, 7) + 1;
  }
}

int ansiColour(int textColour) {
  const int colour = textColour & 15;
  return ansiOfTextColour[colour & 7] + (colour & 8);
}

uint32_t textModeRgb(int textColour) {
  return textModePalette[textColour & 15];
}

int nearestCubeColour(uint32_t rgb) {
  int best = 16;
  // Passes over the first 16 entries, which terminals let users recolour. Ties keep the lower
  // index; 0x555555 lands on grey 240, which is 0x585858.
  for (int index = 17; index < 256; ++index) {
    if (distance(cubeEntry(index), rgb) < distance(cubeEntry(best), rgb)) best = index;
  }
  return best;
}

CellStyle cellStyle(int foreground, int background, ColourDepth depth) {
  const int text = foreground & 15;
  const int back = background & 7;
  const bool blink = (foreground & 16) != 0;
  switch (depth) {
    case ColourDepth::Direct:
      return {pairOf(text, back), static_cast<int>(textModeRgb(text)),
              static_cast<int>(textModeRgb(back)), false, blink};
    case ColourDepth::Cube256:
      return {pairOf(text, back), nearestCubeColour(textModeRgb(text)),
              nearestCubeColour(textModeRgb(back)), false, blink};
    case ColourDepth::Sixteen:
      return {pairOf(text, back), ansiColour(text), ansiColour(back), false, blink};
    case ColourDepth::Eight: {
      // Only eight colours exist here, so brightness is shown as bold: 12 becomes red, 1, with
      // bold. Pairs count from 0 at this depth, so black on black is pair 0.
      const int fg = ansiColour(text) & 7;
      const int bg = ansiColour(back);
      return {fg + 8 * bg, fg, bg, text >= 8, blink};
    }
    case ColourDepth::Mono:
      break;
  }
  return {0, 7, 0, text >= 8, blink};
}

TerminalGlyph terminalGlyph(uint8_t code, bool unicode) {
  if (unicode) return {cp437ToUnicode(code), false};
  // A blank in reverse video is solid in the foreground colour, as the panels must be.
  if (code == 219) return {U' ', true};
  return {static_cast<char32_t>(cp437ToAscii(code)), false};
}

std::string decodeKey(bool isKeyCode, int code) {
  if (!isKeyCode) {
    if (code == '\r' || code == '\n') return keys::Enter;
    if (code == 8 || code == 127) return keys::Backspace;
    if (code > 0 && code < 127) return std::string(1, static_cast<char>(code));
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
  // F1 to F10 are scan codes 59 to 68; F11 and F12 do not follow on and stand in the table above.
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

// ---- Signals -----------------------------------------------------------------------------
//
// Signal handlers can reach only static storage, so what they need lives here; one terminal
// screen is open at a time. A handler never touches curses: a closing signal is noted and the
// screen ends the program at its next wait or checkpoint; a crash writes a prepared byte string
// that gives the terminal back, then lets the signal go on as it would have.

namespace {

volatile sig_atomic_t closeRequest = 0;
volatile sig_atomic_t resizePending = 0;
// Set while the bytes and modes below can restore the terminal, and cleared once it has been given
// back.
volatile sig_atomic_t restoreArmed = 0;
bool screenOpen = false;
int wakePipe[2] = {-1, -1};

char restoreBytes[512];
size_t restoreLength = 0;
termios restoreModes{};
int restoreStderr = -1;

constexpr int closingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction previousActions[NSIG];
bool handled[NSIG];

void restoreTerminalNow() {
  if (!restoreArmed) return;
  // Disarmed first, so that a signal arriving during the restore does not repeat it. The calls
  // that follow are ones POSIX allows inside a signal handler.
  restoreArmed = 0;
  [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restoreBytes, restoreLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
  if (restoreStderr >= 0) dup2(restoreStderr, STDERR_FILENO);
}

void wakeUp() {
  // The interrupted code may be about to read errno, so write must not alter it.
  const int saved = errno;
  [[maybe_unused]] ssize_t written = write(wakePipe[1], "!", 1);
  errno = saved;
}

void defaultActionFor(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void onClosingSignal(int signal) {
  if (closeRequest != 0) {
    // Asked twice: the program has not reached a wait since the first time, so end it now.
    restoreTerminalNow();
    defaultActionFor(signal);
    // A signal is blocked while its own handler runs, so this one strikes when the handler
    // returns, now with the default action.
    raise(signal);
    return;
  }
  closeRequest = signal;
  wakeUp();
}

void onResize(int) {
  resizePending = 1;
  wakeUp();
}

// The previous action (the default, or a sanitizer's report) takes the signal once this returns.
void onCrash(int signal) {
  restoreTerminalNow();
  sigaction(signal, &previousActions[signal], nullptr);
  raise(signal);
}

void catchSignal(int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &previousActions[signal]);
  // A signal the program was started to ignore stays ignored.
  if (previousActions[signal].sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
  handled[signal] = true;
}

void installSignals() {
  // The pipe must exist before any handler can write to it. Being non-blocking, it cannot stall a
  // handler when full, and drainWakePipe stops when it is empty.
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  closeRequest = 0;
  resizePending = 0;
  for (int signal : closingSignals) catchSignal(signal, onClosingSignal);
  for (int signal : crashSignals) catchSignal(signal, onCrash);
  catchSignal(SIGWINCH, onResize);
}

void uninstallSignals() {
  // Handlers go before the pipe closes, or one could write to a closed or reused descriptor. This
  // also works after a half-finished installation, since only marked signals are put back.
  for (int signal = 1; signal < NSIG; ++signal) {
    if (handled[signal]) sigaction(signal, &previousActions[signal], nullptr);
    handled[signal] = false;
  }
  for (int& end : wakePipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void drainWakePipe() {
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// Terminfo strings may carry padding ("$<5>"), which only a real terminal driver needs.
void appendCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        // Stops on the ">", which the loop's own step then passes; an unclosed "$<" is copied as
        // it stands.
        p = end;
        continue;
      }
    }
    if (restoreLength < sizeof restoreBytes) restoreBytes[restoreLength++] = *p;
  }
}

void armRestore() {
  restoreLength = 0;
  // In this order: leave keypad mode, reset the attributes, show the cursor, leave the alternate
  // screen. tigetstr needs newterm to have loaded the terminal's description, and the flag goes up
  // only once the bytes are complete.
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) appendCapability(name);
  restoreArmed = 1;
}

// std::exit from anywhere in the program skips the screen's destructor, but not this.
void restoreAtExit() {
  if (!screenOpen) return;
  endwin();
  restoreArmed = 0;
  if (restoreStderr >= 0) dup2(restoreStderr, STDERR_FILENO);
}

std::terminate_handler previousTerminate = nullptr;

// An exception nobody caught: the terminal first, so that the report that follows can be read.
[[noreturn]] void restoreThenTerminate() {
  restoreAtExit();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

std::string printable(const char* text) {
  std::string out;
  for (const char* p = text; p != nullptr && *p != '\0' && out.size() < 40; ++p) {
    out += (*p >= 32 && *p < 127) ? *p : '?';
  }
  return out;
}

constexpr Micros frameInterval = 1'000'000 / 60;

}  // namespace

// ---- The screen --------------------------------------------------------------------------

TerminalScreen::TerminalScreen() : PagedScreen(openSystemSpeaker()) {
  // A constructor that throws gets no destructor call, so a half-opened screen is closed here;
  // close passes over whatever was not reached.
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
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalScreen::open() {
  if (screenOpen) throw std::runtime_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("this program runs in a terminal (standard input and output)");
  }
  screenOpen = true;
  // From here on close has something to undo. A second screen throws above before claiming, so its
  // close leaves the first one's terminal alone.
  claimed_ = true;
  static const bool atExitRegistered = std::atexit(restoreAtExit) == 0;
  (void)atExitRegistered;
  previousTerminate = std::set_terminate(restoreThenTerminate);
  // Only the character type: numbers in files and on screen keep the C locale's form.
  std::setlocale(LC_CTYPE, "");
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  tcgetattr(STDIN_FILENO, &restoreModes);
  // Before curses starts, so that it leaves these signals to us.
  installSignals();
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    throw std::runtime_error("cannot use this terminal (TERM=" + printable(std::getenv("TERM")) +
                             ")");
  }
  armRestore();
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<const char*>(-1)) {
    throw std::runtime_error(
        "this terminal cannot place the cursor (TERM=" + printable(std::getenv("TERM")) + ")");
  }
  setUpModes();
  setUpColours();
  setUpGlyphs(unicode);
  // A small terminal is no error: fetchInput shows a notice until it has been enlarged.
  tooSmall_ = LINES < screenRows || COLS < screenColumns;
  muteStderr();
}

void TerminalScreen::close() {
  if (!claimed_) return;
  if (input_ != nullptr) delwin(input_);
  input_ = nullptr;
  if (curses_ != nullptr) {
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
  }
  // Stays armed until curses has given the terminal back, so a crash during endwin still restores
  // it.
  restoreArmed = 0;
  unmuteStderr();
  uninstallSignals();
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
  // After an Esc byte curses waits 25 milliseconds for the rest of a key sequence before taking it
  // as the Esc key.
  set_escdelay(25);
  curs_set(0);
  // Reading from a window first refreshes it when it has changed, so keys are read from a window
  // of their own and stdscr is sent only by present and the size notice.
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
      // Blinking foregrounds use the pairs of the first sixteen, so each pair is set up without
      // them; without colour there are no pairs to set.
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
  if (!isatty(STDERR_FILENO)) return;
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) return;
  // The copy is numbered 3 or higher, clear of the standard streams. Its number also goes to
  // restoreStderr, where the exit hook and the signal handlers can reach it.
  savedStderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (savedStderr_ >= 0) {
    restoreStderr = savedStderr_;
    dup2(devNull, STDERR_FILENO);
  }
  ::close(devNull);
}

void TerminalScreen::unmuteStderr() {
  if (savedStderr_ < 0) return;
  dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  savedStderr_ = -1;
  restoreStderr = -1;
}

void TerminalScreen::throwIfClosed() const {
  if (closeRequest != 0) throw ScreenClosed{closeRequest};
}

void TerminalScreen::fetchInput() {
  // A closing signal comes before all else, and the size is settled before keys are queued, so
  // that keys typed at the size notice are discarded.
  throwIfClosed();
  if (resizePending) followResize();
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
    std::string key = decodeKey(status == KEY_CODE_YES, static_cast<int>(code));
    if (!key.empty()) queueKey(std::move(key));
  }
}

void TerminalScreen::followResize() {
  // Cleared before the size is read: a resize that arrives meanwhile sets it again and is not
  // lost.
  resizePending = 0;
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

void TerminalScreen::waitUntilLargeEnough() {
  while (tooSmall_) {
    showSizeNotice();
    // Keys and signals both end this sleep, but only a large enough terminal or a closing signal
    // ends the loop.
    sleepOnInput(forever);
    throwIfClosed();
    if (resizePending) followResize();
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
  curs_set(0);
  cursorShown_ = false;
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalScreen::sleepOnInput(Micros until) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (until != forever) {
    // A deadline already past gives 0, a look without sleeping; 1,500,000 microseconds become 1
    // second and 500,000,000 nanoseconds.
    const Micros left = std::max<Micros>(0, until - now());
    timeout.tv_sec = static_cast<time_t>(left / 1'000'000);
    timeout.tv_nsec = static_cast<long>(left % 1'000'000) * 1000;
    limit = &timeout;
  }
  // Nothing is handled after a timeout or when a signal interrupts the wait; the byte a handler
  // wrote stays in the pipe and ends the next sleep at once.
  if (ppoll(watched, 2, limit, nullptr) <= 0) return;
  if (watched[1].revents & POLLIN) drainWakePipe();
  // The terminal has gone away: nothing more can be read or shown.
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) closeRequest = SIGHUP;
}

void TerminalScreen::waitForInput(Micros deadline) {
  throwIfClosed();
  // fetchInput has to follow the resize first, so this returns without sleeping. A signal just
  // after this test leaves a byte in the pipe, so the sleep still ends.
  if (resizePending) return;
  // Wakes for a postponed frame too, so that the caller can present it.
  sleepOnInput(std::min(deadline, frameDue_));
  throwIfClosed();
}

void TerminalScreen::drawCell(int row, int column, const ScreenCell& cell) {
  // The masks keep the index within the 256 styles: foreground 15 on background 1 is 15 * 8 + 1 =
  // 121.
  const CellStyle& style = styles_[(cell.foreground & 31) * 8 + (cell.background & 7)];
  const TerminalGlyph& glyph = glyphs_[cell.character];
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (glyph.reverse) attributes |= A_REVERSE;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.character), L'\0'};
  int pair = style.pair;
  cchar_t shown;
  setcchar(&shown, text, attributes, static_cast<short>(pair), &pair);
  // The bottom-right cell cannot move the cursor on; curses still stores it, so ERR is fine.
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void TerminalScreen::placeCursor(bool visible, int row, int column) {
  if (visible != cursorShown_) curs_set(visible ? 1 : 0);
  if (visible) wmove(stdscr, row - 1, column - 1);
  cursorShown_ = visible;
  cursorRowShown_ = row;
  cursorColumnShown_ = column;
}

void TerminalScreen::present() {
  if (curses_ == nullptr || tooSmall_) return;
  const Page& visible = page(visiblePage());
  const bool cursorOn = cursorVisible();
  const int row = std::clamp(cursorRow(), 1, screenRows);
  const int column = std::clamp(cursorColumn(), 1, screenColumns);
  const bool cursorSame = cursorOn == cursorShown_ &&
                          (!cursorOn || (row == cursorRowShown_ && column == cursorColumnShown_));
  // Having nothing to show also cancels a postponed frame, as when a change was undone before it
  // was due. A hidden cursor's place does not count.
  if (shownValid_ && cursorSame && visible == shown_) {
    frameDue_ = forever;
    return;
  }
  const Micros time = now();
  // Too soon after the last frame: the change stays on the page and frameDue_ says when to wake.
  // After a frame at 100,000, a change at 105,000 is put off until 116,666.
  if (shownValid_ && time < lastFrame_ + frameInterval) {
    frameDue_ = lastFrame_ + frameInterval;
    return;
  }
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      if (!shownValid_ || visible[r][c] != shown_[r][c]) drawCell(r, c, visible[r][c]);
    }
  }
  // Comes after the cells, since drawing them moves curses' cursor.
  placeCursor(cursorOn, row, column);
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = visible;
  shownValid_ = true;
  lastFrame_ = time;
  frameDue_ = forever;
}

// By the time an error is caught here the constructor has closed the screen and put stderr back,
// so the message is not lost; the caller gets null.
std::unique_ptr<PagedScreen> openTerminalScreen() {
  try {
    return std::make_unique<TerminalScreen>();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Tarnwick: %s\n", error.what());
    return nullptr;
  }
}

}  // namespace tarn
