// The programs' own window screen and speaker, on the plain functions of the SDL module
// (sdl_module.h): the pages, keys, traps and closing signals are the program's, the window and
// the audio device the module's.
#pragma once

#include <memory>

#include "screen/paged_screen.h"
#include "sdl_module.h"
#include "sound/speaker.h"

namespace tarn {

// The text screen in a window of the module's, playing on the speaker.
class WindowScreen : public PagedScreen {
 public:
  // Opens the window; throws std::runtime_error when it cannot, the module having said why on
  // stderr.
  WindowScreen(const TarnwickWindowFunctions& window, std::unique_ptr<Speaker> speaker);
  ~WindowScreen() override;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  Micros now() const override;

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;
  void forgetShown() override;

  // The module's own window, for a test that holds the module's code itself.
  void* window() const { return window_; }

 private:
  TarnwickShownPage shownPage() const;
  void throwIfClosed() const;

  const TarnwickWindowFunctions& functions_;
  void* window_ = nullptr;
};

// The window screen, or nullptr when it cannot be opened (the module has said why on stderr).
std::unique_ptr<PagedScreen> openWindowScreen(const TarnwickWindowFunctions& window,
                                              std::unique_ptr<Speaker> speaker);

// The module's audio device as the programs' speaker; nullptr when it cannot be opened.
std::unique_ptr<Speaker> openModuleSpeaker(const TarnwickSpeakerFunctions& speaker);

}  // namespace tarn
