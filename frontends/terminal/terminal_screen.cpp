#include "terminal_screen.h"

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
#include <type_traits>
#include <utility>

#include "screen/closing_signals.h"
#include "screen/quiet_stderr.h"
#include "terminal_info.h"
#include "terminal_keys.h"
#include "terminal_locale.h"
#include "terminal_names.h"
#include "terminal_signals.h"

namespace tarn {

namespace {

bool screenOpen = false;
// The terminal's modes before the program's, which every way out gives back.
termios shellModes{};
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
// Keys are seen at most this late while the program is busy and does not wait.
constexpr Micros lookInterval = 5'000;

std::string capability(const char* name) {
  return terminfoText(name);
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
  if (const char* ansi = terminfoString(ansiName)) {
    return [ansi](int colour) { return terminfoFormatted(ansi, colour); };
  }
  if (const char* old = terminfoString(oldName)) {
    return [old](int colour) {
      const int swapped = (colour & ~5) | (colour & 1) << 2 | (colour & 4) >> 2;
      return terminfoFormatted(old, swapped);
    };
  }
  return {};
}

// What the screen's colours need of the entry: the colours and pairs it has and the strings that
// set them, as curses asks for them.
bool showsColours() {
  return terminfoNumber("colors") > 0 && terminfoNumber("pairs") > 0 &&
         ((terminfoString("setaf") != nullptr && terminfoString("setab") != nullptr) ||
          (terminfoString("setf") != nullptr && terminfoString("setb") != nullptr));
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
  strings.bottomRightScrolls = terminfoFlag("am") && !terminfoFlag("xenl");
  const char* cursorAddress = terminfoString("cup");
  strings.moveTo = [cursorAddress](int row, int column) {
    return terminfoFormatted(cursorAddress, row - 1, column - 1);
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

// The terminal as the program found it: everything switched off, the alternate screen left, and
// the shell's modes.
void giveBack() {
  writeAll(restoreSequence());
  mouseOn = false;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes);
}

// std::exit from anywhere in the program skips the screen's destructor, but not this.
void restoreAtExit() {
  if (!screenOpen) return;
  giveBack();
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

// Bytes from the terminal wait to be read.
bool inputWaiting() {
  pollfd watched{STDIN_FILENO, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0;
}

// A terminal hung up, or a pty whose other side was closed: whatever is written is lost.
bool terminalGone() {
  pollfd watched{STDOUT_FILENO, POLLOUT, 0};
  return poll(&watched, 1, 0) < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// cbreak rather than raw: Ctrl-C still ends the program, through SIGINT. No echo, no CR to LF
// on input and no LF to CR LF on output (every row starts with a cursor move), and no flushing
// of the output queue at an interrupt.
termios programModes(const termios& shell) {
  termios modes = shell;
  modes.c_lflag &= ~(ICANON | ECHO | ECHONL);
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_iflag &= ~(ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~ONLCR;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// The terminal's size from its driver, else its entry's; LINES and COLUMNS, when set, win, as
// they do for curses.
void terminalSize(int& rows, int& columns) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  } else {
    rows = std::max(terminfoNumber("lines"), 1);
    columns = std::max(terminfoNumber("cols"), 1);
  }
  for (auto [name, value] : {std::pair{"LINES", &rows}, std::pair{"COLUMNS", &columns}}) {
    const char* given = std::getenv(name);
    if (given != nullptr && std::atoi(given) > 0) *value = std::atoi(given);
  }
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
  // A UTF-8 locale needs nothing of the C library's locale: the input is decoded here, and every
  // glyph is one cell wide in every UTF-8 locale (loading one costs a tenth of the start). Any
  // other takes its character type, for the characters its bytes stand for; numbers in files and
  // on screen keep the C locale's form.
  unicode_ = namesUtf8(characterLocaleName());
  if (!unicode_) {
    std::setlocale(LC_CTYPE, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  tcgetattr(STDIN_FILENO, &shellModes);
  catchTerminalSignals();
  if (!loadTerminfo()) throw std::runtime_error(unusableTerminalMessage("cannot use"));
  terminfoLoaded_ = true;
  if (terminfoString("cup") == nullptr) {
    throw std::runtime_error(unusableTerminalMessage("cannot place the cursor on"));
  }
  armRestore(restoreSequence(), shellModes);
  const termios modes = programModes(shellModes);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  // The picture goes on the alternate screen, without the terminal's cursor, in keypad mode.
  writeAll(capability("smcup") + capability("civis") + capability("smkx"));
  askTerminal();
  setUpColours();
  setUpGlyphs();
  setUpInput(unicode_);
  terminalSize(terminalRows_, terminalColumns_);
  output_.emplace(terminfoStrings(depth_), terminalRows_, terminalColumns_);
  placePicture();
  muteStderr();
}

void TerminalScreen::close() {
  if (!claimed_) return;
  if (terminfoLoaded_) {
    // Nothing is sent to a terminal that has gone away.
    if (!terminalGone()) giveBack();
    mouseOn = false;
    releaseTerminfo();
    terminfoLoaded_ = false;
  }
  disarmRestore();
  unmuteStderr();
  releaseSignals();
  std::set_terminate(previousTerminate);
  screenOpen = false;
  claimed_ = false;
}

void TerminalScreen::setUpColours() {
  depth_ = showsColours() ? colourDepthFor(terminfoNumber("colors"), terminfoNumber("pairs"))
                          : ColourDepth::Mono;
  for (int foreground = 0; foreground < 32; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      styles_[foreground * 8 + background] = cellStyle(foreground, background, depth_);
    }
  }
}

void TerminalScreen::setUpGlyphs() {
  const bool unicode = unicode_ && !ambiguousWide_;
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = terminalGlyph(static_cast<uint8_t>(code), unicode);
  }
}

void TerminalScreen::setUpInput(bool unicode) {
  input_.emplace(terminfoKeySequences(capability), unicode, localeCharacter);
}

// Asks the terminal, in one go, how wide it draws a box line (written at the start of row 2, then
// where is the cursor? On row 1 the answer would read as xterm's Alt+F3) and which background it
// has of its own. Terminals answer in the order asked, so the cursor's answer comes last; one that
// does not know the background question passes over it. Only terminals whose entry says they
// answer the cursor question are asked. The answers are awaited only before the first picture,
// so that the program's own start runs while they travel.
void TerminalScreen::askTerminal() {
  const std::string whereIsTheCursor = capability("u7");
  if (whereIsTheCursor.empty() || reading_.on()) return;
  std::string questions;
  if (unicode_) questions += terminfoFormatted(terminfoString("cup"), 1, 0) + "\u2500";
  if (asksForBackground()) questions += "\033]11;?\033\\";
  questions += whereIsTheCursor;
  writeAll(questions);
  answerAwaited_ = true;
  answersDue_ = now() + answerWait;
}

void TerminalScreen::awaitAnswers() {
  while (answerAwaited_ && closeRequest() == 0 && now() < answersDue_) {
    sleepOnInput(answersDue_);
    readInput(true);
  }
  answersDue_ = 0;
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

// Input is read when the last wait saw some, or when no wait has looked for a while: a program
// busy for long still sees its keys. A look costs a system call, and the program comes here
// several times a wake.
void TerminalScreen::readAvailableBytes() {
  const Micros time = now();
  const bool ready = std::exchange(inputReady_, false);
  if (!ready && time - lastLook_ < lookInterval) return;
  lastLook_ = time;
  char bytes[4096];
  for (int count = 0; count < readsPerLook; ++count) {
    if ((count > 0 || !ready) && !inputWaiting()) return;
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The other side of the terminal has gone: nothing more can be read or shown.
      if (got == 0 || errno == EIO) requestClose(SIGHUP);
      return;
    }
    input_->feed(std::string_view(bytes, static_cast<size_t>(got)), now());
    if (got < static_cast<ssize_t>(sizeof bytes)) return;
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
  if (!terminfoLoaded_) return;
  writeAll(on ? mouseDragOn : mouseAllOff);
  mouseOn = on;
  buttonHeld_ = false;
  // A signal that ends or stops the program now switches the pointer off with the rest.
  armRestore(restoreSequence(), shellModes);
}

void TerminalScreen::placePicture() {
  area_ = pictureArea(terminalRows_, terminalColumns_, rowsNeeded_, centred_);
  output_->resize(terminalRows_, terminalColumns_, area_.top, area_.left);
}

void TerminalScreen::followResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    terminalRows_ = size.ws_row;
    terminalColumns_ = size.ws_col;
  }
  placePicture();
  // The terminal may have reflowed what it showed: paint everything anew.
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
  shownValid_ = false;
}

// In the terminal's own rows and columns, the picture's place aside, on a cleared terminal.
void TerminalScreen::showSizeNotice() {
  const std::string lines[] = {
      "Tarnwick needs an 80 x " + std::to_string(rowsNeeded_) + " terminal",
      "(this one is " + std::to_string(terminalColumns_) + " x " + std::to_string(terminalRows_) +
          ")"};
  output_->resize(terminalRows_, terminalColumns_, 0, 0);
  output_->clear();
  const CellStyle& style = styles_[15 * 8];
  const int top = std::max(0, (terminalRows_ - 2) / 2);
  for (int i = 0; i < 2 && top + i < terminalRows_; ++i) {
    const int width = std::min(static_cast<int>(lines[i].size()), terminalColumns_);
    const int left = std::max(0, (terminalColumns_ - width) / 2);
    for (int c = 0; c < width; ++c) {
      output_->drawCell(top + i + 1, left + c + 1, style,
                        TerminalGlyph{static_cast<char32_t>(lines[i][c])});
    }
  }
  output_->resetPen();
  output_->placeCursor(false, 1, 1);
  send();
  cursorShown_ = false;
  placePicture();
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
  const int ready = ppoll(watched, 2, limit, nullptr);
  if (ready < 0) {
    lastLook_ = 0;  // interrupted: the next read looks for itself
    return;
  }
  lastLook_ = now();
  inputReady_ = (watched[0].revents & POLLIN) != 0;
  if (ready == 0) return;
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
  writeAll(output_->pending());
  output_->sent();
}

// Only what changed since the last picture goes out. The page's change count tells a page left
// alone at once, which is most presents (several a wake); otherwise the rows that differ are
// found by comparing their bytes, and only their cells are drawn.
void TerminalScreen::present() {
  if (!terminfoLoaded_) return;
  if (answersDue_ != 0) awaitAnswers();
  const bool resting = !cursorVisible() && reading_.on();
  const bool cursorOn = cursorVisible() || resting;
  const int row = std::clamp(resting ? reading_.restRow : cursorRow(), 1, screenRows);
  const int column = std::clamp(resting ? reading_.restColumn : cursorColumn(), 1, screenColumns);
  const bool cursorSame = cursorOn == cursorShown_ &&
                          (!cursorOn || (row == cursorRowShown_ && column == cursorColumnShown_));
  const int visibleIndex = visiblePage();
  const uint64_t changes = pageChanges(visibleIndex);
  const bool pageSame = shownValid_ && visibleIndex == shownPage_ && changes == shownChanges_;
  if (pageSame && cursorSame) {
    pacing_.nothingToDraw();
    return;
  }
  const Page& visible = page(visibleIndex);
  // Something drawn below what a small terminal shows is never lost: the notice asks for room.
  if (const int needed = rowsNeeded(visible, cursorOn, row); needed != rowsNeeded_) {
    rowsNeeded_ = needed;
    placePicture();
    if (!area_.fits) showSizeNotice();
  }
  if (!area_.fits) return;
  const RowSet changed = changedRows(visible);
  if (changed.none() && cursorSame) {
    shownPage_ = visibleIndex;
    shownChanges_ = changes;
    pacing_.nothingToDraw();
    return;
  }
  const Micros time = now();
  if (shownValid_ && pacing_.holdsBack(time)) return;
  if (!shownValid_) output_->clear();
  for (int r = 1; r <= area_.rows; ++r) {
    if (changed[r]) drawRow(r, visible[r]);
  }
  output_->placeCursor(cursorOn, row, column);
  send();
  cursorShown_ = cursorOn;
  cursorRowShown_ = row;
  cursorColumnShown_ = column;
  shownPage_ = visibleIndex;
  shownChanges_ = changes;
  shownValid_ = true;
  pacing_.drawn(time);
}

// Rows and cells are compared as bytes: a cell has no padding.
static_assert(std::has_unique_object_representations_v<ScreenCell>);

TerminalScreen::RowSet TerminalScreen::changedRows(const Page& visible) const {
  RowSet changed;
  for (int r = 1; r <= area_.rows; ++r) {
    changed[r] =
        !shownValid_ || std::memcmp(visible[r].data(), shown_[r].data(), sizeof visible[r]) != 0;
  }
  return changed;
}

// Eight cells at a time are compared as bytes, and only a group that differs cell by cell.
void TerminalScreen::drawRow(int row, const std::array<ScreenCell, screenColumns + 1>& cells) {
  constexpr int group = 8;
  static_assert(screenColumns % group == 0);
  auto& shownCells = shown_[row];
  for (int first = 1; first <= screenColumns; first += group) {
    if (shownValid_ &&
        std::memcmp(&cells[first], &shownCells[first], group * sizeof(ScreenCell)) == 0) {
      continue;
    }
    for (int c = first; c < first + group; ++c) {
      if (!shownValid_ || cells[c] != shownCells[c]) drawCell(row, c, cells[c]);
    }
  }
  shownCells = cells;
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
