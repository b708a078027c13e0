// The platform's text screen: four pages of 80 x 25 code-page-437 cells, a keyboard read
// without waiting with trapped function keys, a speaker and a clock.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "input_event.h"
#include "key_table.h"
#include "sound/micros.h"

namespace tarn {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
constexpr int pageCount = 4;

// Page roles shared by both programs.
constexpr int workPage = 0;
constexpr int gamePage = 1;
constexpr int sparePage = 2;
constexpr int terrainPage = 3;

enum class FunctionKey { F1 = 1, F2 = 2, F3 = 3, F4 = 4 };

// Thrown from a checkpoint or a wait when the user ends the program from outside (Ctrl-C, a
// termination signal, a closed terminal): the program unwinds and ends, and the front end gives
// the terminal back. `signal` is the signal that asked for it.
struct ScreenClosed {
  int signal = 0;
};

// Lower-cases A..Z only, also in the second character of an extended key.
std::string lowerKey(std::string key);

class TextScreen;
// The part of the text that fits between the cursor and column 80, for lines that must not run
// on into the next row (and cost no more to draw than a row, however long they are).
std::string_view fitToRow(const TextScreen& screen, std::string_view text);

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // Drawing on the active page. Rows and columns are 1-based.
  virtual void setCursor(int row, int column) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  // Out-of-range colours change nothing: foreground 0..31, background 0..15; a pair with either
  // half out of range leaves both as they were.
  virtual void setColour(int foreground, int background) = 0;
  virtual void setForeground(int foreground) = 0;
  virtual void setBackground(int background) = 0;
  virtual int foreground() const = 0;
  virtual int background() const = 0;
  virtual void writeText(std::string_view text) = 0;
  virtual void writeLine(std::string_view text) = 0;
  virtual void clearScreen() = 0;
  virtual void setPages(int active, int visible) = 0;
  void setPage(int page) { setPages(page, page); }
  virtual void copyPage(int from, int to) = 0;
  // Copies the cells of rows top..bottom and columns left..right from one page to the other.
  virtual void copyBlock(int from, int to, int top, int left, int bottom, int right) = 0;
  // A count that grows with every change to a page: a character written, the page cleared or
  // copied onto, the scan lines set.
  virtual uint64_t pageChanges(int page) const = 0;
  virtual int charAt(int row, int column) const = 0;
  virtual void showCursor(bool visible) = 0;
  // 350 or 400 scan lines; clears every page and makes page 0 active and visible.
  virtual void setScanLines(int lines) = 0;
  // The device may no longer show what was last presented (another program wrote over it): the
  // next presentation sends the whole visible page again, not only what changed.
  virtual void repaintAll() = 0;
  // Shows the visible page now and keeps it for `length` before the program goes on. Keys
  // typed meanwhile wait in the queue; no function key is served.
  virtual void showFor(Micros length) = 0;

  // Keyboard. pollKey never waits: the next key in its form (key_table.h), or "" when none has
  // come. waitForKey returns the next key, serving trapped function keys meanwhile, without
  // spinning. waitForEvent does the same and gives the pointer's events as they are; the key
  // reads give one as "", a key that no loop reading keys has a use for, so that a click closes a
  // menu that waits for one of its letters as any other key does.
  virtual std::string pollKey() = 0;
  virtual std::string waitForKey() = 0;
  virtual InputEvent waitForEvent() = 0;
  virtual void setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) = 0;
  virtual void enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) = 0;
  // While on, the pointer's presses, drags and releases come among the keys (waitForEvent); off
  // at first, so that a program that has no use for them never sees one.
  virtual void reportMouse(bool on) = 0;
  // Runs the handlers of trapped function keys pressed so far.
  virtual void checkpoint() = 0;
  // A key has been read from the device and not yet taken; function keys count until served.
  virtual bool keyQueued() const = 0;

  // The folder whose <..> the file picker does not take: above it the platform's folders are
  // not the player's (the browser's page keeps its own beside the game folder). Empty, for none,
  // on every other platform.
  virtual std::string topFolder() const { return ""; }

  // Time. sleepUntil waits without spinning, serving trapped function keys as they come.
  virtual Micros now() const = 0;
  virtual void sleepUntil(Micros deadline) = 0;
  // Shows the picture, then waits without spinning until the deadline or until the device may
  // have new input, serving nothing: the caller looks at the input when it returns. Keys read
  // before and still queued do not end the wait.
  virtual void waitForInputUntil(Micros deadline) = 0;

  // Speaker.
  virtual void beep() = 0;
  virtual void playTune(std::string_view music) = 0;
  virtual void sound(int hertz, int ticks) = 0;
};

}  // namespace tarn
