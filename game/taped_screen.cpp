/*
 * Carries key reads, function keys and closing signals from the device to the game, with the tape
 * in between. A read takes the next number and goes to the tape when there is one, otherwise
 * straight to the device. inTickSteps and reading_ together decide whether a function key acts at
 * once or is held. Held keys come out in beginTick, a held closing signal at the next wait point
 * or waiting read.
 */
#include "taped_screen.h"

#include "game_state.h"

#include <optional>

#include "screen/key_table.h"

namespace tarn {

namespace {

int slotOf(FunctionKey key) {
  return static_cast<int>(key);
}

// Marks a read as in progress, however it ends.
struct Reading {
  explicit Reading(int& count) : count_(count) { ++count_; }
  ~Reading() { --count_; }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  int& count_;
};

}  // namespace

TapedScreen::TapedScreen(TextScreen& device, GameState& game) : device_(device), game_(game) {}

template <typename Step>
void TapedScreen::closedAfterSteps(Step step) {
  try {
    step();
  } catch (const ScreenClosed& closed) {
    // When pollKey's own read throws, its Reading is already undone here, so reading_ above 0
    // means an outer read is still in progress.
    if (!game_.inTickSteps || reading_ > 0) throw;
    if (heldClose_ == 0) heldClose_ = closed.signal;
  }
}

void TapedScreen::raiseHeldClose() {
  if (heldClose_ == 0) return;
  const int signal = heldClose_;
  // Cleared before the throw, so that one held signal is raised only once.
  heldClose_ = 0;
  throw ScreenClosed{signal};
}

InputEvent TapedScreen::waitForEvent() {
  for (;;) {
    // A read that keyOfForm turns into no event is dropped, and the next pass takes a new read
    // number.
    if (const std::optional<InputEvent> key = keyOfForm(read(true))) return *key;
  }
}

void TapedScreen::showFor(Micros length) {
  try {
    device_.showFor(length);
  } catch (const ScreenClosed& closed) {
    if (heldClose_ == 0) heldClose_ = closed.signal;
  }
}

std::string TapedScreen::pollKey() {
  std::string key;
  closedAfterSteps([&] { key = read(false); });
  return key;
}

void TapedScreen::beep() {
  closedAfterSteps([&] { device_.beep(); });
}

void TapedScreen::playTune(std::string_view music) {
  closedAfterSteps([&] { device_.playTune(music); });
}

void TapedScreen::sound(int hertz, int ticks) {
  closedAfterSteps([&] { device_.sound(hertz, ticks); });
}

void TapedScreen::setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) {
  handlers_[slotOf(key)] = std::move(handler);
  device_.setFunctionKeyHandler(key, [this, key] { served(key); });
}

std::string TapedScreen::read(bool waits) {
  if (waits) raiseHeldClose();
  const KeyRead read{++reads_, waits};
  const Reading inProgress(reading_);
  if (!game_.tape) return waits ? device_.waitForKey() : device_.pollKey();
  return game_.tape->readKey(game_, device_, read);
}

// A key the device served: within a window's read, or between ticks, at once; during a tick's
// steps, held for the wait before the next tick. More than a few held are dropped.
void TapedScreen::served(FunctionKey key) {
  if (game_.inTickSteps && reading_ == 0) {
    if (heldCount_ < heldKeysMost) held_[heldCount_++] = key;
    return;
  }
  serve(key);
}

void TapedScreen::serve(FunctionKey key) {
  // Told before the handler runs, so reads_ does not yet count the reads the handler makes.
  if (game_.tape) game_.tape->functionKey(game_, key, reads_, reading_ > 0);
  serveRecorded(key);
  if (game_.tape) game_.tape->functionKeyDone(game_);
}

void TapedScreen::serveRecorded(FunctionKey key) {
  if (const auto& handler = handlers_[slotOf(key)]) handler();
}

void TapedScreen::beginTick() {
  reads_ = 0;
  // The count is emptied first, so a handler that throws leaves no key to be served twice.
  const int held = heldCount_;
  heldCount_ = 0;
  for (int i = 0; i < held; ++i) serve(held_[i]);
}

void TapedScreen::atWaitPoint() {
  if (reading_ > 0 || game_.inTickSteps) return;
  raiseHeldClose();
  if (game_.tape) game_.tape->waitPoint(game_);
}

void TapedScreen::checkpoint() {
  atWaitPoint();
  device_.checkpoint();
}

void TapedScreen::sleepUntil(Micros deadline) {
  atWaitPoint();
  device_.sleepUntil(deadline);
}

}  // namespace tarn
