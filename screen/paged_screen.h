// The four pages, the cursor, the colours, the key queue and the function-key trapping that
// every front end shares. A front end supplies input, time, presentation and a speaker.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include "sound/speaker.h"
#include "text_screen.h"

namespace tarn {

struct ScreenCell {
  uint8_t character = ' ';
  uint8_t foreground = 7;  // 0..31; 16..31 blink
  uint8_t background = 0;  // 0..15; the low three bits show
  bool operator==(const ScreenCell&) const = default;
};

// Rows and columns 1-based; row 0 and column 0 are unused.
using Page = std::array<std::array<ScreenCell, screenColumns + 1>, screenRows + 1>;

constexpr Micros forever = std::numeric_limits<Micros>::max();

// The real clock of the front ends on real devices.
Micros steadyClockNow();

class PagedScreen : public TextScreen {
 public:
  explicit PagedScreen(std::unique_ptr<Speaker> speaker);

  void setCursor(int row, int column) override;
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }
  void setColour(int foreground, int background) override;
  void setForeground(int foreground) override;
  void setBackground(int background) override;
  int foreground() const override { return foreground_; }
  int background() const override { return background_; }
  void writeText(std::string_view text) override;
  void writeLine(std::string_view text) override;
  void clearScreen() override;
  void setPages(int active, int visible) override;
  void copyPage(int from, int to) override;
  void copyBlock(int from, int to, int top, int left, int bottom, int right) override;
  uint64_t pageChanges(int page) const override { return changes_[clampPage(page)]; }
  int charAt(int row, int column) const override;
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setScanLines(int lines) override;
  void repaintAll() override { forgetShown(); }
  void showFor(Micros length) override;

  std::string pollKey() override;
  std::string waitForKey() override;
  InputEvent waitForEvent() override;
  // The next key or pointer event, or none; never waits.
  std::optional<InputEvent> pollEvent();
  void setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) override;
  void enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) override;
  void reportMouse(bool on) override;
  bool mouseReported() const { return mouseOn_; }
  void checkpoint() override;
  bool keyQueued() const override { return !keyQueue_.empty(); }

  void sleepUntil(Micros deadline) override;
  void waitForInputUntil(Micros deadline) override;

  void beep() override;
  void playTune(std::string_view music) override;
  void sound(int hertz, int ticks) override;

  // What front ends and tests look at.
  const Page& page(int index) const { return pages_[clampPage(index)]; }
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }
  bool cursorVisible() const { return cursorVisible_; }
  int scanLines() const { return scanLines_; }
  bool trapOn(FunctionKey key) const { return traps_[index(key)].on; }

 protected:
  // Moves keys and pointer events the device has delivered into the queue with queueEvent; never
  // waits.
  virtual void fetchInput() = 0;
  // Waits until the device may have new input or the deadline passes.
  virtual void waitForInput(Micros deadline) = 0;
  // Shows the visible page; called at every idle point.
  virtual void present() {}
  // What the device shows is not known any more: present sends the whole page next time.
  virtual void forgetShown() {}
  // Asks the device for pointer events, or stops them.
  virtual void followMouseReporting(bool) {}

  void queueEvent(const InputEvent& event);
  Speaker& speaker() { return *speaker_; }

 private:
  struct Trap {
    bool on = false;
    bool running = false;
    std::function<void()> handler;
  };
  static int clampPage(int index) { return index < 0 || index >= pageCount ? 0 : index; }
  static int index(FunctionKey key) { return static_cast<int>(key); }
  void putCharacter(uint8_t character);
  bool runTrappedKey();
  void waitFor(Micros length);
  void rest(Micros deadline);

  std::array<Page, pageCount> pages_{};
  std::array<uint64_t, pageCount> changes_{};
  int active_ = 0;
  int visible_ = 0;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = false;
  bool mouseOn_ = false;
  bool warmedUp_ = false;
  int scanLines_ = 400;
  std::deque<InputEvent> keyQueue_;
  std::array<Trap, 5> traps_{};
  std::unique_ptr<Speaker> speaker_;
};

}  // namespace tarn
