// A front end that can be given up for a while, for another program to use the terminal or the
// display, and opened again: the program keeps this one screen throughout, and after a reopening
// draws everything anew (the pages, the function keys and the pointer start afresh, as on a new
// front end).
#pragma once

#include <memory>

#include "screen/paged_screen.h"

namespace tarn {

class ReopenableScreen final : public TextScreen {
 public:
  // Opens the front end; false when it cannot be opened (it said why on stderr).
  bool open();
  // Gives the device back, as a program that ends does.
  void close();
  bool isOpen() const { return device_ != nullptr; }

  void setCursor(int row, int column) override;
  int cursorRow() const override;
  int cursorColumn() const override;
  void setColour(int foreground, int background) override;
  void setForeground(int foreground) override;
  void setBackground(int background) override;
  int foreground() const override;
  int background() const override;
  void writeText(std::string_view text) override;
  void writeLine(std::string_view text) override;
  void clearScreen() override;
  void setPages(int active, int visible) override;
  void copyPage(int from, int to) override;
  void copyBlock(int from, int to, int top, int left, int bottom, int right) override;
  uint64_t pageChanges(int page) const override;
  int charAt(int row, int column) const override;
  void showCursor(bool visible) override;
  void setScanLines(int lines) override;
  void repaintAll() override;
  void showFor(Micros length) override;
  std::string pollKey() override;
  // Without a device (it could not be opened again) there is no key to wait for: the program
  // ends as when its terminal is closed.
  std::string waitForKey() override;
  InputEvent waitForEvent() override;
  void setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) override;
  void enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) override;
  void reportMouse(bool on) override;
  void checkpoint() override;
  bool keyQueued() const override;
  Micros now() const override;
  void sleepUntil(Micros deadline) override;
  void waitForInputUntil(Micros deadline) override;
  void beep() override;
  void playTune(std::string_view music) override;
  void sound(int hertz, int ticks) override;

 private:
  std::unique_ptr<PagedScreen> device_;
};

}  // namespace tarn
