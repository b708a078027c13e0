/*
 * Builds a paged screen and a speaker on tables of plain functions. The screen lends the module
 * its visible page to show, and takes back events, which it translates and queues. A signal or the
 * window itself can ask for closing; both end as a close request that is thrown as ScreenClosed.
 * The function tables are held by reference, so they must outlive the screen and the speaker.
 */
#include "module_devices.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "screen/closing_signals.h"

namespace tarn {

namespace {

// Each page has one row and one column more than the screen, at 3 bytes a cell without padding:
// for 25 rows of 80, 3 x 26 x 81 = 6318 bytes.
static_assert(sizeof(Page) == 3 * (screenRows + 1) * (screenColumns + 1) && sizeof(ScreenCell) == 3,
              "a page crosses to the module as its bytes");
static_assert(forever == std::numeric_limits<int64_t>::max(), "no deadline is INT64_MAX");

// The enumerations cross as plain numbers and are cast unchecked, so both sides must number them
// alike.
InputEvent eventOf(const TarnwickEvent& event) {
  InputEvent key;
  key.kind = static_cast<InputEvent::Kind>(event.kind);
  key.character = event.character;
  key.editing = static_cast<EditingKey>(event.editing);
  key.function = event.function;
  key.alt = event.alt != 0;
  key.pointer = {static_cast<MouseAction>(event.action), event.row, event.column};
  return key;
}

// Bounded, so that a flood of events cannot hold the program here.
constexpr int eventsAtOnce = 64;
// At most 16 x 64 = 1024 events are taken in one fetch.
constexpr int roundsAtOnce = 16;

}  // namespace

WindowScreen::WindowScreen(const TarnwickWindowFunctions& window, std::unique_ptr<Speaker> speaker)
    : PagedScreen(std::move(speaker)), functions_(window) {
  // Signals are caught first because the window is given their wake descriptor. When opening fails
  // the destructor does not run, so they are released by hand.
  catchClosingSignals(nullptr);
  window_ = functions_.open(wakeDescriptor());
  if (window_ == nullptr) {
    releaseSignals();
    throw std::runtime_error("cannot open a window");
  }
}

// The window, and the watcher of the signals inside it, go before the signals' pipe.
WindowScreen::~WindowScreen() {
  functions_.close(window_);
  releaseSignals();
}

Micros WindowScreen::now() const {
  return steadyClockNow();
}

// Points into the page itself, with no copy made, so it is built afresh for each call to the
// module.
TarnwickShownPage WindowScreen::shownPage() const {
  return {reinterpret_cast<const uint8_t*>(&page(visiblePage())),
          scanLines(),
          cursorVisible() ? 1 : 0,
          cursorRow(),
          cursorColumn(),
          foreground()};
}

void WindowScreen::throwIfClosed() const {
  if (closeRequest() != 0) throw ScreenClosed{closeRequest()};
}

void WindowScreen::fetchInput() {
  throwIfClosed();
  TarnwickEvent events[eventsAtOnce];
  for (int round = 0; round < roundsAtOnce; ++round) {
    int32_t closedBy = 0;
    const int32_t count = functions_.takeEvents(window_, now(), events, eventsAtOnce, &closedBy);
    if (count < 0) throw std::runtime_error("the window cannot be read");
    for (int32_t i = 0; i < count; ++i) queueEvent(eventOf(events[i]));
    if (closedBy != 0) requestClose(closedBy);
    // A batch that is not full means the queue is drained: 70 events come as 64, then 6, and the
    // loop ends.
    if (count < eventsAtOnce) break;
  }
  // Events that came along with a closing are queued before it is thrown.
  throwIfClosed();
}

// Queues nothing itself; fetchInput() collects what arrived. The second check reports a closing
// that came during the wait.
void WindowScreen::waitForInput(Micros deadline) {
  throwIfClosed();
  const TarnwickShownPage shown = shownPage();
  functions_.wait(window_, &shown, now(), deadline);
  throwIfClosed();
}

void WindowScreen::present() {
  const TarnwickShownPage shown = shownPage();
  functions_.present(window_, &shown, now());
}

void WindowScreen::forgetShown() {
  functions_.forget(window_);
}

std::unique_ptr<PagedScreen> openWindowScreen(const TarnwickWindowFunctions& window,
                                              std::unique_ptr<Speaker> speaker) {
  try {
    return std::make_unique<WindowScreen>(window, std::move(speaker));
  } catch (const std::runtime_error&) {
    // The speaker was handed over by value, so it is destroyed on failure too.
    return nullptr;
  }
}

namespace {

class ModuleSpeaker : public Speaker {
 public:
  ModuleSpeaker(const TarnwickSpeakerFunctions& functions, void* device)
      : functions_(functions), device_(device) {}
  ~ModuleSpeaker() override { functions_.close(device_); }
  ModuleSpeaker(const ModuleSpeaker&) = delete;
  ModuleSpeaker& operator=(const ModuleSpeaker&) = delete;

  Micros playTune(std::string_view music) override {
    // The length goes along because a string_view need not end in a zero byte.
    return functions_.playTune(device_, music.data(), music.size());
  }
  Micros sound(int hertz, int ticks) override { return functions_.sound(device_, hertz, ticks); }
  Micros beep() override { return functions_.beep(device_); }

 private:
  const TarnwickSpeakerFunctions& functions_;
  void* device_;
};

}  // namespace

std::unique_ptr<Speaker> openModuleSpeaker(const TarnwickSpeakerFunctions& speaker) {
  void* device = speaker.open();
  // A ModuleSpeaker is made only for a device that opened, so its destructor can close without a
  // test.
  if (device == nullptr) return nullptr;
  return std::make_unique<ModuleSpeaker>(speaker, device);
}

}  // namespace tarn
