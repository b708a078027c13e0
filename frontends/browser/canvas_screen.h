// The text screen in a browser's page: the window's raster draws the visible page into the
// page's canvas at the mode's own size, and the canvas is shown at 4:3, as large as the page
// allows, only drawn again where the picture changes; its text goes to the page for screen
// readers with it. Keys come from the canvas's keydown events, while it has the focus, in the
// window's forms. Every wait yields to the browser (the build's ASYNCIFY), and lasts until a
// key, its deadline, or the next change of the picture or of the sound; while nobody presses
// keys, the waits end on a coarser beat.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas_updates.h"
#include "frontends/picture/page_picture.h"
#include "frontends/picture/text_fonts.h"
#include "screen/input_event.h"
#include "screen/paged_screen.h"
#include "screen_text.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;

namespace tarn {

class WebSpeaker;

class CanvasScreen : public PagedScreen {
 public:
  // `topFolder`: the game folder, above which the page's file system holds its own folders.
  CanvasScreen(const TextFonts& fonts, std::string topFolder);
  ~CanvasScreen() override;
  CanvasScreen(const CanvasScreen&) = delete;
  CanvasScreen& operator=(const CanvasScreen&) = delete;

  Micros now() const override;
  std::string topFolder() const override { return topFolder_; }
  // Called at each wait: while `unsaved` says so, the page warns before it is left; when the page
  // is hidden, `keep` keeps the changes (the program goes on).
  void followUnsavedChanges(std::function<bool()> unsaved, std::function<void()> keep);
  // The program has a use for Tab (the editor): it is not the key that leaves the picture.
  void takeTab() { takesTab_ = true; }

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;
  void forgetShown() override { picture_.invalidate(); }
  void followMouseReporting(bool on) override;

 private:
  static int onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* screen);
  static int onResize(int type, const EmscriptenUiEvent* event, void* screen);
  static int onMouse(int type, const EmscriptenMouseEvent* event, void* screen);
  static int onTouch(int type, const EmscriptenTouchEvent* event, void* screen);
  void queuePointer(MouseAction action, int x, int y);
  void pickUpAfterLongPress();
  void followThePage();
  void placeCanvas();
  void showFrame();
  void showText();

  PagePicture picture_;
  WebSpeaker* speaker_;  // owned as the screen's speaker
  CanvasUpdates canvas_;
  ScreenText text_;
  std::string topFolder_;
  bool placed_ = false;
  bool takesTab_ = false;
  std::function<bool()> hasUnsaved_;
  std::function<void()> keepUnsaved_;
  bool unsaved_ = false;
  // A finger down and not yet moved: a press, a drag once it moves, a pick-up when it stays.
  struct Touch {
    bool down = false;
    bool moved = false;
    Micros since = 0;
    int x = 0;
    int y = 0;
  } touch_;
  Micros lastKey_ = 0;
};

}  // namespace tarn
