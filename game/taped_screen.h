// The screen the game draws on and reads its keys from: the device's own, with every key read and
// every function key served going by the game's tape, so that a recording holds them all and a
// replay brings them back in step, windows included.
//
// Reads are counted from the wait before each tick: the menu's keys in that wait, the tick's own
// key, the keys a step's probe drops and a text window's keys each have their number. A function
// key pressed while a tick's steps run (and no window waits) is served once they are done, in the
// wait before the next tick, so that it always comes between two ticks or within a window.
#pragma once

#include <array>
#include <functional>

#include "screen/text_screen.h"

namespace tarn {

struct GameState;

class TapedScreen final : public TextScreen {
 public:
  TapedScreen(TextScreen& device, GameState& game);
  TapedScreen(const TapedScreen&) = delete;
  TapedScreen& operator=(const TapedScreen&) = delete;

  TextScreen& device() { return device_; }

  // The loop begins the wait before a tick: reads are counted afresh, and the function keys
  // held back by the last tick's steps are served.
  void beginTick();
  int readsBegun() const { return reads_; }
  // A function key the tape brings, served as the player's was.
  void serveRecorded(FunctionKey key);
  // A closing signal that came while a tick's steps looked at the keyboard or played a sound is
  // held until they are done, so that the game is closed between two ticks, not half way
  // through one (a window that waits is closed at once: the game keeps what it was then); one
  // that came while a board was shown row by row as it loads, until the next wait, when the
  // board and what opened it are whole.
  void raiseHeldClose();

  void setCursor(int row, int column) override { device_.setCursor(row, column); }
  int cursorRow() const override { return device_.cursorRow(); }
  int cursorColumn() const override { return device_.cursorColumn(); }
  void setColour(int foreground, int background) override {
    device_.setColour(foreground, background);
  }
  void setForeground(int foreground) override { device_.setForeground(foreground); }
  void setBackground(int background) override { device_.setBackground(background); }
  int foreground() const override { return device_.foreground(); }
  int background() const override { return device_.background(); }
  void writeText(std::string_view text) override { device_.writeText(text); }
  void writeLine(std::string_view text) override { device_.writeLine(text); }
  void clearScreen() override { device_.clearScreen(); }
  void setPages(int active, int visible) override { device_.setPages(active, visible); }
  void copyPage(int from, int to) override { device_.copyPage(from, to); }
  void copyBlock(int from, int to, int top, int left, int bottom, int right) override {
    device_.copyBlock(from, to, top, left, bottom, right);
  }
  uint64_t pageChanges(int page) const override { return device_.pageChanges(page); }
  int charAt(int row, int column) const override { return device_.charAt(row, column); }
  void showCursor(bool visible) override { device_.showCursor(visible); }
  void setScanLines(int lines) override { device_.setScanLines(lines); }
  void repaintAll() override { device_.repaintAll(); }
  void showFor(Micros length) override;

  std::string pollKey() override;
  std::string waitForKey() override { return read(true); }
  // The game reads no pointer: a read of events is a read of keys, whose pointer events the
  // device gives as none.
  InputEvent waitForEvent() override;
  void setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) override;
  void enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) override {
    device_.enableFunctionKeys(keys, on);
  }
  void reportMouse(bool on) override { device_.reportMouse(on); }
  void checkpoint() override;
  bool keyQueued() const override { return device_.keyQueued(); }
  std::string topFolder() const override { return device_.topFolder(); }

  Micros now() const override { return device_.now(); }
  void sleepUntil(Micros deadline) override;
  void waitForInputUntil(Micros deadline) override { device_.waitForInputUntil(deadline); }

  void beep() override;
  void playTune(std::string_view music) override;
  void sound(int hertz, int ticks) override;

 private:
  static constexpr int heldKeysMost = 8;

  std::string read(bool waits);
  template <typename Step>
  void closedAfterSteps(Step step);
  void served(FunctionKey key);
  void serve(FunctionKey key);
  void atWaitPoint();

  TextScreen& device_;
  GameState& game_;
  std::array<std::function<void()>, 5> handlers_{};
  int reads_ = 0;
  // Reads in progress: a function key served meanwhile is served within that read.
  int reading_ = 0;
  std::array<FunctionKey, heldKeysMost> held_{};
  int heldCount_ = 0;
  int heldClose_ = 0;
};

}  // namespace tarn
