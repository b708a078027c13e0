/*
 * Exercises the in-memory screen as a program would use it: text goes through a cursor into the
 * cells of the active page, and tests read the cells back. Keys are queued, at once or for a set
 * time on a simulated clock, and are taken out only when the program waits or sleeps; a trapped
 * function key then runs its handler instead of being returned. The last part puts a hand-made
 * screen and speaker on the shared paged base and logs the order in which that base calls them.
 */
#include "tests/support/memory_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/page_dump.h"

namespace tarn {
namespace {

TEST(MemoryScreen, WritesWrapAfterColumnEightyAndNothingScrolls) {
  MemoryScreen screen;
  screen.setCursor(1, 79);
  screen.writeText("abc");
  EXPECT_EQ(rowText(screen, 0, 1, 79, 80), "ab");
  EXPECT_EQ(rowText(screen, 0, 2, 1, 1), "c");
  screen.setCursor(3, 78);
  screen.writeLine("xyz");  // fills 78..80: the line end still moves down only once
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.setCursor(25, 79);
  // Only '1' and '2' fit in columns 79 and 80 of the last row. Row 1 is checked because a page
  // that wrapped round would put "345" there.
  screen.writeText("12345");
  EXPECT_EQ(rowText(screen, 0, 25, 79, 80), "12");
  EXPECT_EQ(rowText(screen, 0, 1, 1, 3), "   ") << "writes below row 25 are dropped";
}

TEST(MemoryScreen, OutOfPageCursorDropsWrites) {
  MemoryScreen screen;
  // A copy, so that the comparison at the end covers every cell and would also catch a write moved
  // to the nearest valid position.
  const Page before = screen.page(0);
  for (auto [row, column] :
       {std::pair{0, 5}, std::pair{26, 1}, std::pair{-3, -3}, std::pair{5, 90}}) {
    screen.setCursor(row, column);
    screen.writeText("Z");
  }
  EXPECT_EQ(screen.page(0), before);
}

TEST(MemoryScreen, ColoursOutOfRangeChangeNothing) {
  MemoryScreen screen;
  screen.setColour(20, 3);
  screen.setColour(32, 16);
  EXPECT_EQ(screen.foreground(), 20);
  EXPECT_EQ(screen.background(), 3);
  // Either half out of range: the valid half is not taken either.
  for (const auto& [foreground, background] : {std::pair{-1, 9}, {5, 16}, {32, 0}, {7, -1}}) {
    screen.setColour(foreground, background);
    EXPECT_EQ(screen.foreground(), 20) << foreground << ", " << background;
    EXPECT_EQ(screen.background(), 3) << foreground << ", " << background;
  }
  // The single setters judge their own half alone: 40 is refused, while 9 is taken although the
  // call before it failed.
  screen.setForeground(40);
  screen.setBackground(9);
  EXPECT_EQ(screen.foreground(), 20);
  EXPECT_EQ(screen.background(), 9);
}

TEST(MemoryScreen, PagesAreSeparateAndCopyWhole) {
  MemoryScreen screen;
  // The active page comes first, then the visible one: the 'A' lands on page 2, and charAt reads
  // whichever page is active.
  screen.setPages(2, 0);
  screen.setCursor(4, 4);
  screen.writeText("A");
  EXPECT_EQ(screen.charAt(4, 4), 'A');
  screen.setPage(1);
  EXPECT_EQ(screen.charAt(4, 4), ' ');
  screen.copyPage(2, 1);
  EXPECT_EQ(screen.charAt(4, 4), 'A');
  screen.setColour(7, 4);
  screen.clearScreen();
  EXPECT_EQ(screen.charAt(4, 4), ' ');
  EXPECT_EQ(screen.page(1)[4][4].background, 4);
  EXPECT_EQ(screen.page(2)[4][4].character, 'A');
  // Changing the scan lines resets everything: both page numbers return to 0, and page 2 loses its
  // 'A' although it was not active.
  screen.setScanLines(350);
  EXPECT_EQ(screen.activePage(), 0);
  EXPECT_EQ(screen.visiblePage(), 0);
  EXPECT_EQ(screen.page(2)[4][4].character, ' ');
}

TEST(FunctionKeys, TrappedKeyRunsItsHandlerUnseenByPollKey) {
  MemoryScreen screen;
  int presses = 0;
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { ++presses; });
  screen.enableFunctionKeys({FunctionKey::F2}, true);
  screen.pressKey(keys::F2);
  screen.pressKey("a");
  EXPECT_EQ(screen.waitForKey(), "a");
  EXPECT_EQ(presses, 1);

  screen.enableFunctionKeys({FunctionKey::F2}, false);
  screen.pressKey(keys::F2);
  EXPECT_EQ(screen.waitForKey(), keys::F2) << "untrapped, it reaches the program";
  EXPECT_EQ(presses, 1);
}

TEST(FunctionKeys, HandlersNestAndAWaitServesThem) {
  MemoryScreen screen;
  std::vector<std::string> log;
  screen.setFunctionKeyHandler(FunctionKey::F3, [&] { log.push_back("F3"); });
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] {
    // With the trap off, a second F2 would reach the wait below as an ordinary key and not start
    // this handler inside itself. F3 stays trapped, so at 2000 its handler runs within that wait
    // and logs first; the 'x' at 3000 then ends the wait.
    screen.enableFunctionKeys({FunctionKey::F2}, false);
    log.push_back("menu got " + screen.waitForKey());
    screen.enableFunctionKeys({FunctionKey::F2}, true);
  });
  screen.enableFunctionKeys({FunctionKey::F2, FunctionKey::F3}, true);
  screen.pressKeyAt(1000, keys::F2);
  screen.pressKeyAt(2000, keys::F3);
  screen.pressKeyAt(3000, "x");
  screen.sleepUntil(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"F3", "menu got x"}));
  EXPECT_EQ(screen.now(), 10000);
}

// Keys typed in one go reach the program in turn: a function key among them is trapped or not
// by the state the program is in when it gets there.
TEST(FunctionKeys, TypedKeysComeInTurn) {
  MemoryScreen screen;
  int presses = 0;
  screen.setFunctionKeyHandler(FunctionKey::F1, [&] { ++presses; });
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  screen.typeText("ab");
  screen.pressKey(keys::F1);
  screen.pressKey("c");
  EXPECT_EQ(screen.waitForKey(), "a");
  // F1 was pressed while trapped but still stands behind "b", so the trap is off by the time it is
  // read.
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  EXPECT_EQ(screen.waitForKey(), "b");
  EXPECT_EQ(screen.waitForKey(), keys::F1);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  EXPECT_EQ(screen.waitForKey(), "c");
  EXPECT_EQ(presses, 0);
}

// With nothing queued a wait throws, since it could never end. A key set for later is enough: the
// clock moves on to 500 and the key is returned.
TEST(FunctionKeys, WaitingWithNoKeyLeftFailsFast) {
  MemoryScreen screen;
  EXPECT_THROW(screen.waitForKey(), OutOfKeys);
  screen.pressKeyAt(500, "k");
  EXPECT_EQ(screen.waitForKey(), "k");
  EXPECT_EQ(screen.now(), 500);
}

TEST(PageDump, ShowsCodePage437AsUnicode) {
  MemoryScreen screen;
  screen.setCursor(1, 1);
  // The length is given because the text holds a zero byte, which would otherwise cut it short.
  // That byte and 0xff both show as blanks.
  screen.writeText(std::string("\x01\x02\x03\x1b\x7f\xb0\xc9\xcd\xfb\x00\xff", 11));
  EXPECT_EQ(rowText(screen, 0, 1, 1, 11), "☺☻♥←⌂░╔═√  ");
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// What a front end and its speaker were asked to do, in order.
struct Calls {
  std::vector<std::string> made;
};

class WarmingSpeaker : public SilentSpeaker {
 public:
  explicit WarmingSpeaker(Calls& calls) : calls_(calls) {}
  void warmUp() override { calls_.made.push_back("open the device"); }

 private:
  Calls& calls_;
};

class PresentingScreen : public PagedScreen {
 public:
  // The base is built before calls_, so the speaker must be given the parameter; the member is not
  // yet bound at that point.
  explicit PresentingScreen(Calls& calls)
      : PagedScreen(std::make_unique<WarmingSpeaker>(calls)), calls_(calls) {}
  // The clock stands at 0, so a sleep until 0 is already over, while a wait until 1 is a real
  // rest.
  Micros now() const override { return 0; }

 protected:
  void fetchInput() override {}
  void waitForInput(Micros) override {}
  void present() override { calls_.made.push_back("present"); }

 private:
  Calls& calls_;
};

// Polls and a sleep that is already over come while the program is still drawing.
TEST(FirstFrame, TheSpeakerOpensItsDeviceOnlyWhenTheProgramFirstRests) {
  Calls calls;
  PresentingScreen screen(calls);
  screen.writeText("Tarnwick");
  EXPECT_TRUE(calls.made.empty());
  screen.pollKey();
  screen.pollKey();
  screen.sleepUntil(0);
  EXPECT_EQ(calls.made, (std::vector<std::string>{"present", "present", "present"}));
  // The first real rest shows the finished picture and only then opens the device; the second rest
  // presents again but does not reopen it.
  screen.waitForInputUntil(1);
  screen.waitForInputUntil(1);
  EXPECT_EQ(calls.made, (std::vector<std::string>{"present", "present", "present", "present",
                                                  "open the device", "present"}));
}

}  // namespace
}  // namespace tarn
