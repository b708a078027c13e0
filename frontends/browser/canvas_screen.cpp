#include "canvas_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "canvas_keys.h"
#include "canvas_updates.h"
#include "frontends/picture/raster.h"
#include "screen/key_table.h"
#include "web_speaker.h"

namespace tarn {

namespace {

constexpr const char* canvasTarget = "#screen";

// The page's side of the screen is in programs/web/page_bridge.js.
// Sleeps until the page wakes the program (a key, a resize) or `milliseconds` pass; negative
// means no deadline. The browser goes on meanwhile.
EM_ASYNC_JS(void, sleepInPage, (double milliseconds),
            { await Module.tarnwick.sleep(milliseconds); });
// From the page's event callbacks, while the program sleeps: it wakes once the event is over.
EM_JS(void, wakeProgram, (), { Module.tarnwick.wake(); });
// The page lays the picture out around its controls and its line.
EM_JS(void, placeCanvasInPage, (), { Module.tarnwick.placeCanvas(); });
EM_JS(int, pictureWidth, (), { return Module.canvas.clientWidth; });
EM_JS(int, pictureHeight, (), { return Module.canvas.clientHeight; });
// The program's time: it stands still while the page is hidden.
EM_JS(double, pageClock, (), { return Module.tarnwick.clock(); });
// Hidden, and the game has kept itself (or has nothing to keep): nothing is due until it is shown.
EM_JS(int, pageHidden, (), { return Module.tarnwick.keeping.restsHidden() ? 1 : 0; });
// The page asks the program to end as a closing signal would, keeping what it has.
EM_JS(int, pageAsksToClose, (), { return Module.tarnwick.takeClosing() ? 1 : 0; });
// The page was hidden: the editor keeps its unsaved changes and goes on.
EM_JS(int, pageAsksToKeepChanges, (), { return Module.tarnwick.takeKeepRequest() ? 1 : 0; });
EM_JS(void, showRowInPage, (int row, const char* text),
      { Module.tarnwick.text.row(row, UTF8ToString(text)); });
EM_JS(void, announceInPage, (const char* text),
      { Module.tarnwick.text.announce(UTF8ToString(text)); });
EM_JS(void, tellPageUnsaved, (int unsaved), { Module.tarnwick.noteUnsaved(unsaved != 0); });
// Whether the program follows the pointer: otherwise a swipe on the picture is an arrow key.
EM_JS(void, tellPageMouseFollowed, (int on), { Module.tarnwick.pointerFollowed = on != 0; });
EM_JS(void, showFrameInPage,
      (const uint32_t* rgba, int width, int height, int x, int y, int changedWidth,
       int changedHeight),
      {
        Module.tarnwick.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                                  x, y, changedWidth, changedHeight);
      });

// A browser's every wake-up costs the page more than the game's tick: while the player is away
// from the keys, the program sleeps to the next multiple of restingWake, and the ticks due
// meanwhile run one after another, at the same pace on average. A key wakes it at once, and for a
// while after one every tick is on time. The picture's changes (the blink's turn) keep their
// time.
constexpr Micros restingAfter = 1'000'000;
// A finger held this long on one cell picks it up, as the right button does.
constexpr Micros longPress = 500'000;
constexpr Micros restingWake = 100'000;
// Never so late on the beat that the game finds itself a tenth of a second behind its schedule,
// which it would then start again from now, a tenth of a second lost.
constexpr Micros restingLateness = 90'000;
// The signal a closed terminal sends: the page going away is the nearest thing to it.
constexpr int closedByPage = 1;

Micros restingDeadline(Micros deadline) {
  if (deadline == forever) return forever;
  return std::min((deadline + restingWake - 1) / restingWake * restingWake,
                  deadline + restingLateness);
}

double millisecondsUntil(Micros deadline, Micros time) {
  if (deadline == forever) return -1;
  // Rounded up: a wait that ends a little early would only be followed by another.
  return static_cast<double>((std::max<Micros>(deadline - time, 0) + 999) / 1000);
}

// The touch the event is about: the page lists every finger on the screen with it, and the
// changed one need not be the first (Firefox lists one long lifted).
const EmscriptenTouchPoint& changedTouch(const EmscriptenTouchEvent& event) {
  for (int i = 0; i < event.numTouches; ++i) {
    if (event.touches[i].isChanged) return event.touches[i];
  }
  return event.touches[0];
}

}  // namespace

CanvasScreen::CanvasScreen(const TextFonts& fonts, std::string topFolder)
    : PagedScreen(std::make_unique<WebSpeaker>()),
      picture_(fonts),
      speaker_(static_cast<WebSpeaker*>(&speaker())),
      topFolder_(std::move(topFolder)) {
  emscripten_set_keydown_callback(canvasTarget, this, false, onKeyDown);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onResize);
}

CanvasScreen::~CanvasScreen() {
  if (unsaved_) tellPageUnsaved(0);
  tellPageMouseFollowed(0);
  emscripten_set_keydown_callback(canvasTarget, nullptr, false, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

Micros CanvasScreen::now() const {
  return static_cast<Micros>(pageClock() * 1000);
}

int CanvasScreen::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* screen) {
  const BrowserKey key{event->key, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0,
                       event->metaKey != 0};
  auto* canvas = static_cast<CanvasScreen*>(screen);
  if (movesFocus(key, canvas->takesTab_)) return EM_FALSE;
  if (const std::optional<InputEvent> typed = canvasKey(key)) {
    canvas->queueEvent(*typed);
    canvas->lastKey_ = canvas->now();
    wakeProgram();
  }
  return stopsBrowserAction(key) ? EM_TRUE : EM_FALSE;
}

int CanvasScreen::onResize(int, const EmscriptenUiEvent*, void* screen) {
  static_cast<CanvasScreen*>(screen)->placed_ = false;
  wakeProgram();
  return EM_FALSE;
}

void CanvasScreen::followMouseReporting(bool on) {
  tellPageMouseFollowed(on ? 1 : 0);
  const auto mouse = on ? onMouse : nullptr;
  const auto touch = on ? onTouch : nullptr;
  emscripten_set_mousedown_callback(canvasTarget, this, false, mouse);
  emscripten_set_mousemove_callback(canvasTarget, this, false, mouse);
  // A release outside the canvas still ends a stroke.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, mouse);
  emscripten_set_touchstart_callback(canvasTarget, this, false, touch);
  emscripten_set_touchmove_callback(canvasTarget, this, false, touch);
  emscripten_set_touchend_callback(canvasTarget, this, false, touch);
  emscripten_set_touchcancel_callback(canvasTarget, this, false, touch);
}

// x and y are CSS pixels from the canvas's corner, which the picture fills.
void CanvasScreen::queuePointer(MouseAction action, int x, int y) {
  int row = 1, column = 1;
  const bool onPicture = cellAtPoint({0, 0, pictureWidth(), pictureHeight()}, x, y, row, column);
  if (!onPicture && action != MouseAction::Release) return;
  queueEvent(InputEvent::ofPointer({action, row, column}));
  lastKey_ = now();
  wakeProgram();
}

int CanvasScreen::onMouse(int type, const EmscriptenMouseEvent* event, void* screen) {
  auto* canvas = static_cast<CanvasScreen*>(screen);
  const int x = event->targetX;
  const int y = event->targetY;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
    canvas->queuePointer(MouseAction::Press, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 2) {
    canvas->queuePointer(MouseAction::PickUp, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (event->buttons & 1)) {
    canvas->queuePointer(MouseAction::Drag, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
    canvas->queuePointer(MouseAction::Release, x, y);
  } else {
    return EM_FALSE;
  }
  return EM_TRUE;
}

// One finger: it presses when it moves or lifts, and picks up when it stays on its cell.
int CanvasScreen::onTouch(int type, const EmscriptenTouchEvent* event, void* screen) {
  auto* canvas = static_cast<CanvasScreen*>(screen);
  Touch& touch = canvas->touch_;
  if (event->numTouches < 1) return EM_FALSE;
  const EmscriptenTouchPoint& point = changedTouch(*event);
  const int x = point.targetX;
  const int y = point.targetY;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    touch = Touch{true, false, canvas->now(), x, y};
    wakeProgram();
  } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && touch.down) {
    if (!touch.moved) canvas->queuePointer(MouseAction::Press, touch.x, touch.y);
    touch.moved = true;
    canvas->queuePointer(MouseAction::Drag, x, y);
  } else if (touch.down) {
    if (!touch.moved) canvas->queuePointer(MouseAction::Press, touch.x, touch.y);
    canvas->queuePointer(MouseAction::Release, x, y);
    touch.down = false;
  }
  return EM_TRUE;
}

void CanvasScreen::pickUpAfterLongPress() {
  if (!touch_.down || touch_.moved || now() - touch_.since < longPress) return;
  touch_.down = false;
  queuePointer(MouseAction::PickUp, touch_.x, touch_.y);
}

// Keys arrive through the callbacks while the program sleeps: only the sound and a finger held
// still have work here.
void CanvasScreen::fetchInput() {
  followThePage();
  speaker_->renderAhead();
  pickUpAfterLongPress();
}

void CanvasScreen::followUnsavedChanges(std::function<bool()> unsaved, std::function<void()> keep) {
  hasUnsaved_ = std::move(unsaved);
  keepUnsaved_ = std::move(keep);
}

// A closing asked by the page ends the program at its next wait; the page hears of unsaved
// changes as they come and go, and has them kept when it is hidden.
void CanvasScreen::followThePage() {
  if (pageAsksToClose() != 0) throw ScreenClosed{closedByPage};
  if (keepUnsaved_ && pageAsksToKeepChanges() != 0) keepUnsaved_();
  const bool unsaved = hasUnsaved_ && hasUnsaved_();
  if (unsaved != unsaved_) tellPageUnsaved(unsaved ? 1 : 0);
  unsaved_ = unsaved;
}

void CanvasScreen::waitForInput(Micros deadline) {
  followThePage();
  // Nothing is due while the page is hidden: its clock stands still until it is shown again.
  if (pageHidden() != 0) return sleepInPage(-1);
  const Micros time = now();
  Micros until = std::min(deadline, speaker_->nextRender(time));
  if (time - lastKey_ > restingAfter) until = restingDeadline(until);
  until = std::min(until, picture_.nextChange(*this, time));
  if (touch_.down && !touch_.moved) until = std::min(until, touch_.since + longPress);
  sleepInPage(millisecondsUntil(until, time));
}

void CanvasScreen::present() {
  if (!placed_) placeCanvas();
  const Micros time = now();
  // At rest, a change between two turns of the blink waits for the next turn: both in one frame,
  // as each frame costs the browser far more than drawing it.
  if (time - lastKey_ > restingAfter && picture_.waitsForBlink(*this, time)) return;
  if (!picture_.update(*this, time)) return;
  showFrame();
  showText();
}

// The rows whose text changed, and what is new to be told.
void CanvasScreen::showText() {
  const ScreenTextChange change = text_.update(page(visiblePage()), now());
  for (const auto& [row, text] : change.rows) showRowInPage(row, text.c_str());
  if (!change.announcement.empty()) announceInPage(change.announcement.c_str());
}

void CanvasScreen::placeCanvas() {
  placeCanvasInPage();
  placed_ = true;
}

// Only what changed of what the picture drew again goes to the canvas.
void CanvasScreen::showFrame() {
  const PixelFrame& frame = picture_.frame();
  const int cellHeight = frame.height / screenRows;
  for (const PixelRect& part : canvas_.update(frame, picture_.drawn(), cellHeight)) {
    showFrameInPage(canvas_.pixels().data(), frame.width, frame.height, part.x, part.y, part.width,
                    part.height);
  }
}

}  // namespace tarn
