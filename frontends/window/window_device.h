// A window of its own on SDL2's video, for the text screen: the raster draws the page it is given
// into a frame at the mode's own size, which is scaled into the window at 4:3 and presented only
// when the picture changes, and then only where it changed. Keys come from SDL's keyboard events
// as the programs' input events. The SDL module's window functions (window_functions.h) stand on
// it; the pages, keys and closing signals are the program's.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "closing_events.h"
#include "frontends/picture/page_picture.h"
#include "frontends/picture/raster.h"
#include "frontends/picture/text_fonts.h"
#include "frontends/sdl/sdl_library.h"
#include "screen/input_event.h"
#include "screen/quiet_stderr.h"
#include "window_painter.h"

struct SDL_Window;
union SDL_Event;

namespace tarn {

class WindowDevice {
 public:
  // Opens the window, whose waits also end when `wake` (the closing signals' pipe) can be read;
  // throws std::runtime_error, with a reason to show the user, when it cannot.
  WindowDevice(const TextFonts& fonts, int wake);
  ~WindowDevice();
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  // Gathers the events delivered since into events(); never waits. True once the window has
  // been closed.
  bool gatherEvents(Micros time);
  // The events gathered and not taken yet, the oldest first.
  std::deque<InputEvent>& events() { return events_; }
  // Until an event may have come, the wake pipe was written (which is then emptied), the picture
  // has a change to show, or the deadline.
  void wait(const PictureSource& shown, Micros time, Micros deadline);
  void present(const PictureSource& shown, Micros time);
  void forget() { picture_.invalidate(); }

  // The picture as last presented, how many times one was, and the window's state.
  const PixelFrame& frame() const { return picture_.frame(); }
  int64_t framesShown() const { return picture_.framesDrawn(); }
  bool fullScreen() const { return fullScreen_; }

 private:
  void open();
  void close();
  void waitOnDisplay(int timeout);
  void handle(const SDL_Event& event);
  void handleKey(int32_t keyCode, uint16_t modifiers);
  void handlePointer(const SDL_Event& event);
  void toggleFullScreen();

  QuietStderr quietStderr_{QuietStderr::When::OnATerminal};
  PagePicture picture_;
  int wake_;
  std::optional<SdlSubsystem> video_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPainter> painter_;
  int display_ = -1;  // X11's connection, which the window waits on itself
  std::optional<ClosingEvents> closingEvents_;  // elsewhere, for SDL's wait
  bool fullScreen_ = false;
  bool closed_ = false;
  std::deque<InputEvent> events_;
  Micros lastLook_ = 0;      // when the display was last asked for events
  bool waitLooked_ = false;  // and the wait has asked since
};

// The window, or nullptr after saying why on stderr.
std::unique_ptr<WindowDevice> openWindowDevice(int wake);

}  // namespace tarn
