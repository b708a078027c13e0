#include "canvas_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "canvas_keys.h"
#include "frontends/picture/raster.h"
#include "web_speaker.h"

namespace tarn {

namespace {

// The page's side of the screen is in programs/web/page.js.
// Sleeps until the page wakes the program (a key, a resize) or `milliseconds` pass; negative
// means no deadline. The browser goes on meanwhile.
EM_ASYNC_JS(void, sleepInPage, (double milliseconds),
            { await Module.tarnwick.sleep(milliseconds); });
// From the page's event callbacks, while the program sleeps: it wakes once the event is over.
EM_JS(void, wakeProgram, (), { Module.tarnwick.wake(); });
EM_JS(void, placeCanvasInPage, (int x, int y, int width, int height),
      { Module.tarnwick.placeCanvas(x, y, width, height); });
EM_JS(int, pageWidth, (), { return window.innerWidth; });
EM_JS(int, pageHeight, (), { return window.innerHeight; });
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
// while after one every tick is on time.
constexpr Micros restingAfter = 1'000'000;
constexpr Micros restingWake = 100'000;

Micros restingDeadline(Micros deadline) {
  if (deadline == forever) return forever;
  return (deadline + restingWake - 1) / restingWake * restingWake;
}

// 0xRRGGBB as the bytes R, G, B and opaque alpha, on wasm's little-endian memory.
uint32_t canvasPixel(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

double millisecondsUntil(Micros deadline, Micros time) {
  if (deadline == forever) return -1;
  // Rounded up: a wait that ends a little early would only be followed by another.
  return static_cast<double>((std::max<Micros>(deadline - time, 0) + 999) / 1000);
}

}  // namespace

CanvasScreen::CanvasScreen(const TextFonts& fonts)
    : PagedScreen(std::make_unique<WebSpeaker>()),
      picture_(fonts),
      speaker_(static_cast<WebSpeaker*>(&speaker())) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, onKeyDown);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onResize);
}

CanvasScreen::~CanvasScreen() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

Micros CanvasScreen::now() const {
  return static_cast<Micros>(emscripten_get_now() * 1000);
}

int CanvasScreen::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* screen) {
  const BrowserKey key{event->key, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0,
                       event->metaKey != 0};
  std::string form = canvasKey(key);
  if (!form.empty()) {
    auto* canvas = static_cast<CanvasScreen*>(screen);
    canvas->queueKey(std::move(form));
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

// Keys arrive through the callbacks while the program sleeps: only the sound has work here.
void CanvasScreen::fetchInput() {
  speaker_->renderAhead();
}

void CanvasScreen::waitForInput(Micros deadline) {
  const Micros time = now();
  Micros until = std::min({deadline, picture_.nextChange(*this, time), speaker_->nextRender(time)});
  if (time - lastKey_ > restingAfter) until = restingDeadline(until);
  sleepInPage(millisecondsUntil(until, time));
}

void CanvasScreen::present() {
  if (!placed_) placeCanvas();
  if (picture_.update(*this, now())) showFrame();
}

void CanvasScreen::placeCanvas() {
  const PixelRect place = pictureRect(pageWidth(), pageHeight());
  placeCanvasInPage(place.x, place.y, place.width, place.height);
  placed_ = true;
}

// Only what the picture drew again goes to the canvas.
void CanvasScreen::showFrame() {
  const PixelFrame& frame = picture_.frame();
  const PixelRect drawn = picture_.drawn();
  rgba_.resize(frame.pixels.size());
  for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
    const size_t from = static_cast<size_t>(y) * frame.width + drawn.x;
    std::transform(frame.pixels.begin() + from, frame.pixels.begin() + from + drawn.width,
                   rgba_.begin() + from, canvasPixel);
  }
  showFrameInPage(rgba_.data(), frame.width, frame.height, drawn.x, drawn.y, drawn.width,
                  drawn.height);
}

}  // namespace tarn
