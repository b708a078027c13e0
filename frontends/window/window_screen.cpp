#include "window_screen.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "screen/closing_signals.h"
#include "screen/printable.h"
#include "window_keys.h"

namespace tarn {

namespace {

// Keys are seen at most this late while the program is busy.
constexpr Micros lookInterval = 5'000;
// Room for the window's frame and title bar beside the picture.
constexpr int decorationMargin = 48;

struct WindowSize {
  int width, height;
};

// The largest of the usual 4:3 sizes that fits the display.
WindowSize openingSize() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {960, 720};
  for (WindowSize size : {WindowSize{1440, 1080}, WindowSize{960, 720}}) {
    if (size.width + decorationMargin <= usable.w && size.height + decorationMargin <= usable.h) {
      return size;
    }
  }
  return {640, 480};
}

std::runtime_error sdlFailure(const std::string& what) {
  return std::runtime_error(what + ": " + printableText(SDL_GetError(), 200));
}

// Without a display SDL falls back on drivers that show nothing; they serve only when asked for.
bool showsNothing(const char* driver) {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr || driver == nullptr) return false;
  for (const char* name : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcasecmp(driver, name) == 0) return true;
  }
  return false;
}

// The display's connection, where the window's events arrive; -1 where it is not X11's.
int displayDescriptor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

int waitMilliseconds(Micros length) {
  // Rounded up: a wait that ends a little early would only be followed by another.
  return static_cast<int>(std::clamp<Micros>((length + 999) / 1000, 0, 1'000'000));
}

}  // namespace

WindowScreen::WindowScreen(const TextFonts& fonts, std::unique_ptr<Speaker> speaker)
    : PagedScreen(std::move(speaker)), picture_(fonts) {
  try {
    open();
  } catch (...) {
    close();
    throw;
  }
}

WindowScreen::~WindowScreen() {
  close();
}

Micros WindowScreen::now() const {
  return steadyClockNow();
}

void WindowScreen::open() {
  catchClosingSignals(nullptr);
  claimed_ = true;
  // A text game left open should not keep the display awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The software renderer's picture goes to the window as it is; passed on through OpenGL it
  // would wake a software rasteriser's every thread at each frame where there is no GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  video_.emplace(SdlPart::Video);
  if (!video_->ok()) throw sdlFailure("cannot open a window (is there a display?)");
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    throw std::runtime_error("cannot open a window: there is no display (DISPLAY is not set)");
  }
  const WindowSize size = openingSize();
  window_ = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw sdlFailure("cannot open a window");
  SDL_SetWindowMinimumSize(window_, 320, 240);
  painter_ = choosePainter(window_);
  if (painter_ == nullptr) throw sdlFailure("cannot draw in the window");
  display_ = displayDescriptor(window_);
  if (display_ < 0) closingEvents_.emplace();
  SDL_StartTextInput();
}

// The watcher of the signals goes before their pipe, and before SDL that it sends events to.
void WindowScreen::close() {
  closingEvents_.reset();
  painter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  video_.reset();
  if (claimed_) releaseSignals();
  claimed_ = false;
}

void WindowScreen::throwIfClosed() const {
  if (closeRequest() != 0) throw ScreenClosed{closeRequest()};
}

void WindowScreen::fetchInput() {
  throwIfClosed();
  // Each look at the display costs a round of system calls, and fetchInput comes several times
  // a tick; SDL's wait has just looked when it returns.
  if (const Micros time = now(); time - lastLook_ >= lookInterval) {
    SDL_PumpEvents();
    lastLook_ = time;
  }
  SDL_Event event;
  // Bounded, so that a flood of events cannot hold the program here.
  for (int count = 0; count < 1024; ++count) {
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) break;
    handle(event);
  }
  throwIfClosed();
}

void WindowScreen::waitForInput(Micros deadline) {
  throwIfClosed();
  const Micros time = now();
  const Micros until = std::min(deadline, picture_.nextChange(*this, time));
  const int timeout = until == forever ? -1 : waitMilliseconds(until - time);
  if (display_ >= 0) {
    waitOnDisplay(timeout);
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) handle(event);
  }
  lastLook_ = now();
  throwIfClosed();
}

// SDL's own wait on X11 ends itself by sending the window an event through a second connection
// to the display, which the server may take after the window is gone at the end, and Xlib then
// ends the program ("BadWindow"); nor does it watch the closing signals. One poll watches the
// display's connection and the signals' pipe. Xlib may hold events it has read already, which
// the connection no longer shows: SDL takes them first.
void WindowScreen::waitOnDisplay(int timeout) {
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  pollfd watched[2] = {{display_, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
  if (poll(watched, 2, timeout) > 0 && (watched[1].revents & POLLIN) != 0) drainWakes();
  SDL_PumpEvents();
}

void WindowScreen::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // As when the terminal a program runs in is closed.
      requestClose(SIGHUP);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        picture_.invalidate();
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      picture_.invalidate();
      break;
    case SDL_RENDER_DEVICE_RESET:
      painter_->reset();
      picture_.invalidate();
      break;
    case SDL_KEYDOWN:
      handleKey(event.key.keysym.sym, event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      for (const InputEvent& key : typedKeys(event.text.text)) queueEvent(key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handlePointer(event);
      break;
    default:
      break;
  }
}

void WindowScreen::handleKey(int32_t keyCode, uint16_t modifiers) {
  if (isFullScreenToggle(keyCode, modifiers)) {
    toggleFullScreen();
    return;
  }
  if (const std::optional<InputEvent> key = windowKey(keyCode, modifiers)) queueEvent(*key);
}

// The left button presses, drags and releases; the right one picks up. Window points are scaled
// to the renderer's pixels, which differ on a screen of high density.
void WindowScreen::handlePointer(const SDL_Event& event) {
  std::optional<MouseAction> action;
  int x = 0, y = 0;
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.state & SDL_BUTTON_LMASK) action = MouseAction::Drag;
    x = event.motion.x;
    y = event.motion.y;
  } else {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
      action = down ? MouseAction::Press : MouseAction::Release;
    } else if (event.button.button == SDL_BUTTON_RIGHT && down) {
      action = MouseAction::PickUp;
    }
    x = event.button.x;
    y = event.button.y;
  }
  if (!action || painter_ == nullptr || window_ == nullptr) return;
  int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
  painter_->outputSize(outputWidth, outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return;
  int row = 1, column = 1;
  const bool onPicture =
      cellAtPoint(pictureRect(outputWidth, outputHeight), x * outputWidth / windowWidth,
                  y * outputHeight / windowHeight, row, column);
  // A release beside the picture still ends the stroke.
  if (onPicture || action == MouseAction::Release) {
    queueEvent(InputEvent::ofPointer({*action, row, column}));
  }
}

void WindowScreen::toggleFullScreen() {
  const bool wanted = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullScreen_ = wanted;
  }
  picture_.invalidate();
}

void WindowScreen::present() {
  if (painter_ == nullptr || !picture_.update(*this, now())) return;
  // What shows is not known when the display refused the frame: the next one goes whole.
  if (!painter_->paint(picture_.frame(), picture_.drawn())) painter_->reset();
}

std::unique_ptr<PagedScreen> openWindowScreen(std::unique_ptr<Speaker> speaker) {
  std::string error;
  const std::optional<TextFonts> fonts = loadTextFonts(fontFolder(), error);
  if (!fonts) {
    std::fprintf(stderr, "Tarnwick: %s\n", printableText(error, 600).c_str());
    return nullptr;
  }
  try {
    return std::make_unique<WindowScreen>(*fonts, std::move(speaker));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Tarnwick: %s\n", failure.what());
    return nullptr;
  }
}

}  // namespace tarn
