// The text screen in a window of its own, on SDL2's video: the raster draws the visible page into
// a frame at the mode's own size, which is scaled into the window at 4:3 and presented only when
// the picture changes, and then only where it changed. Keys come from SDL's keyboard events in
// the terminal's forms.
#pragma once

#include <memory>
#include <optional>

#include "closing_events.h"
#include "frontends/picture/page_picture.h"
#include "frontends/picture/raster.h"
#include "frontends/picture/text_fonts.h"
#include "frontends/sdl/sdl_library.h"
#include "screen/paged_screen.h"
#include "screen/quiet_stderr.h"
#include "window_painter.h"

struct SDL_Window;
union SDL_Event;

namespace tarn {

class WindowScreen : public PagedScreen {
 public:
  // Opens the window; throws std::runtime_error, with a reason to show the user, when it cannot.
  WindowScreen(const TextFonts& fonts, std::unique_ptr<Speaker> speaker);
  ~WindowScreen() override;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  Micros now() const override;

  // The picture as last presented, and how many times one was.
  const PixelFrame& frame() const { return picture_.frame(); }
  int64_t framesShown() const { return picture_.framesDrawn(); }
  bool fullScreen() const { return fullScreen_; }

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;
  void forgetShown() override { picture_.invalidate(); }

 private:
  void open();
  void close();
  void throwIfClosed() const;
  void waitOnDisplay(int timeout);
  void handle(const SDL_Event& event);
  void handleKey(int32_t keyCode, uint16_t modifiers);
  void handlePointer(const SDL_Event& event);
  void toggleFullScreen();

  QuietStderr quietStderr_{QuietStderr::When::OnATerminal};
  PagePicture picture_;
  std::optional<SdlSubsystem> video_;
  bool claimed_ = false;  // this screen holds the closing signals
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPainter> painter_;
  int display_ = -1;  // X11's connection, which the window waits on itself
  std::optional<ClosingEvents> closingEvents_;  // elsewhere, for SDL's wait
  bool fullScreen_ = false;
  Micros lastLook_ = 0;  // when the display was last asked for events
};

// The window screen playing on the speaker, or nullptr after saying why on stderr.
std::unique_ptr<PagedScreen> openWindowScreen(std::unique_ptr<Speaker> speaker);

}  // namespace tarn
