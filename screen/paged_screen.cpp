/*
 * Keeps the text pages and the cursor in memory and passes input through one event queue. Drawing
 * calls change the active page and raise its change count; showing the result is left to present,
 * called at the idle points. Polling and sleeping first go through checkpoint, which fetches input
 * and runs the handlers of trapped function keys before an event is handed out. waitForEvent,
 * sleepUntil and showFor loop, because waitForInput may return before the deadline.
 */
#include "paged_screen.h"

#include <algorithm>
#include <chrono>

namespace tarn {

Micros steadyClockNow() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Changes the scan code too: Up, which is NUL and "H", becomes NUL and "h". Bytes outside A to Z
// stay as they are.
std::string lowerKey(std::string key) {
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string_view fitToRow(const TextScreen& screen, std::string_view text) {
  // At column 80 there is room for one character, at column 81 for none. The result is a view into
  // the caller's text.
  const int room = std::clamp(screenColumns - screen.cursorColumn() + 1, 0, screenColumns);
  return text.substr(0, static_cast<size_t>(room));
}

namespace {

// The trapped function key an event is (F1..F4 without Alt), or 0.
int functionKeyOf(const InputEvent& event) {
  const bool trappable = event.kind == InputEvent::Kind::Function && !event.alt &&
                         event.function <= static_cast<int>(FunctionKey::F4);
  return trappable ? event.function : 0;
}

}  // namespace

PagedScreen::PagedScreen(std::unique_ptr<Speaker> speaker) : speaker_(std::move(speaker)) {
  // speaker_ is never null after this, so beep, playTune and sound use it without a test.
  if (!speaker_) speaker_ = std::make_unique<SilentSpeaker>();
}

void PagedScreen::setCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

// A pair with either half out of range is refused whole: half a colour change would draw in a
// colour nobody asked for.
void PagedScreen::setColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) return;
  foreground_ = foreground;
  background_ = background;
}

void PagedScreen::setForeground(int foreground) {
  if (foreground >= 0 && foreground <= 31) foreground_ = foreground;
}

void PagedScreen::setBackground(int background) {
  if (background >= 0 && background <= 15) background_ = background;
}

// Column 81 means "after column 80": the next character wraps to the next row. Characters that
// fall outside the page are dropped.
void PagedScreen::putCharacter(uint8_t character) {
  if (column_ == screenColumns + 1) {
    ++row_;
    column_ = 1;
  }
  ++changes_[active_];
  if (row_ >= 1 && row_ <= screenRows && column_ >= 1 && column_ <= screenColumns) {
    pages_[active_][row_][column_] =
        ScreenCell{character, static_cast<uint8_t>(foreground_), static_cast<uint8_t>(background_)};
  }
  // Stops at 81, so a full row wraps only when another character comes: a write at column 80
  // leaves 81, and the next one lands in column 1 of the row below.
  if (column_ <= screenColumns) ++column_;
}

void PagedScreen::writeText(std::string_view text) {
  for (char c : text) putCharacter(static_cast<uint8_t>(c));
}

void PagedScreen::writeLine(std::string_view text) {
  writeText(text);
  // Eighty characters written from column 1 leave the cursor at 81 on the same row, so no blank
  // row follows them.
  ++row_;
  column_ = 1;
}

void PagedScreen::clearScreen() {
  const ScreenCell blank{' ', static_cast<uint8_t>(foreground_), static_cast<uint8_t>(background_)};
  for (auto& row : pages_[active_]) row.fill(blank);
  ++changes_[active_];
  row_ = 1;
  column_ = 1;
}

void PagedScreen::setPages(int active, int visible) {
  active_ = clampPage(active);
  visible_ = clampPage(visible);
}

void PagedScreen::copyPage(int from, int to) {
  pages_[clampPage(to)] = pages_[clampPage(from)];
  ++changes_[clampPage(to)];
}

void PagedScreen::copyBlock(int from, int to, int top, int left, int bottom, int right) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, screenRows);
  right = std::min(right, screenColumns);
  if (top > bottom || left > right) return;
  const Page& source = pages_[clampPage(from)];
  Page& target = pages_[clampPage(to)];
  for (int row = top; row <= bottom; ++row) {
    // Column n is at index n and right is included: left 3 and right 5 copy three cells.
    std::copy(source[row].begin() + left, source[row].begin() + right + 1,
              target[row].begin() + left);
  }
  ++changes_[clampPage(to)];
}

int PagedScreen::charAt(int row, int column) const {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return 0;
  return pages_[active_][row][column].character;
}

void PagedScreen::setScanLines(int lines) {
  scanLines_ = lines;
  // Every page goes back to default cells, colour 7 on 0, whatever the current colours, which are
  // kept.
  for (Page& page : pages_) {
    for (auto& row : page) row.fill(ScreenCell{});
  }
  for (uint64_t& count : changes_) ++count;
  active_ = 0;
  visible_ = 0;
  row_ = 1;
  column_ = 1;
}

bool PagedScreen::runTrappedKey() {
  for (auto it = keyQueue_.begin(); it != keyQueue_.end(); ++it) {
    const int key = functionKeyOf(*it);
    Trap& trap = traps_[key];
    // A key whose trap is off or already running stays queued, so pollEvent can deliver it as an
    // ordinary key.
    if (key == 0 || !trap.on || trap.running || !trap.handler) continue;
    // Erased before the handler runs, because the handler may poll and so change the queue, which
    // would invalidate the iterator.
    keyQueue_.erase(it);
    // Clears the flag even if the handler throws; otherwise the key would never be trapped again.
    struct Running {
      bool& flag;
      ~Running() { flag = false; }
    } running{trap.running};
    trap.running = true;
    trap.handler();
    return true;
  }
  return false;
}

void PagedScreen::checkpoint() {
  fetchInput();
  while (runTrappedKey()) fetchInput();
}

// The speaker opens its device when the program first rests, with its first picture out, so
// that the wait for the device never holds the first frame.
void PagedScreen::rest(Micros deadline) {
  if (!warmedUp_) {
    warmedUp_ = true;
    speaker_->warmUp();
  }
  waitForInput(deadline);
}

std::optional<InputEvent> PagedScreen::pollEvent() {
  // Handlers run before present, so what they draw on the visible page is there to be shown.
  checkpoint();
  present();
  if (keyQueue_.empty()) return std::nullopt;
  const InputEvent event = keyQueue_.front();
  keyQueue_.pop_front();
  return event;
}

std::string PagedScreen::pollKey() {
  const std::optional<InputEvent> event = pollEvent();
  return event ? keyForm(*event) : "";
}

InputEvent PagedScreen::waitForEvent() {
  for (;;) {
    if (const std::optional<InputEvent> event = pollEvent()) return *event;
    rest(forever);
  }
}

std::string PagedScreen::waitForKey() {
  return keyForm(waitForEvent());
}

void PagedScreen::reportMouse(bool on) {
  if (on == mouseOn_) return;
  mouseOn_ = on;
  followMouseReporting(on);
}

void PagedScreen::queueEvent(const InputEvent& event) {
  if (!mouseOn_ && event.isPointer()) return;
  keyQueue_.push_back(event);
}

void PagedScreen::setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) {
  traps_[index(key)].handler = std::move(handler);
}

void PagedScreen::enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) {
  for (FunctionKey key : keys) traps_[index(key)].on = on;
}

void PagedScreen::sleepUntil(Micros deadline) {
  for (;;) {
    checkpoint();
    present();
    if (now() >= deadline) return;
    rest(deadline);
  }
}

void PagedScreen::showFor(Micros length) {
  const Micros deadline = now() + std::max<Micros>(length, 0);
  for (;;) {
    // fetchInput rather than checkpoint: keys collect in the queue, and no function-key handler
    // can draw over the picture while it is held.
    fetchInput();
    present();
    if (now() >= deadline) return;
    waitForInput(deadline);
  }
}

void PagedScreen::waitForInputUntil(Micros deadline) {
  present();
  if (now() < deadline) rest(deadline);
}

void PagedScreen::waitFor(Micros length) {
  // A length of 0 returns at once, without a checkpoint; a longer one goes through sleepUntil, so
  // trapped function keys still work while a sound holds the program.
  if (length > 0) sleepUntil(now() + length);
}

void PagedScreen::beep() {
  waitFor(speaker_->beep());
}
void PagedScreen::playTune(std::string_view music) {
  waitFor(speaker_->playTune(music));
}
void PagedScreen::sound(int hertz, int ticks) {
  waitFor(speaker_->sound(hertz, ticks));
}

}  // namespace tarn
