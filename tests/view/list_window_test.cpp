/*
 * Runs scrollList to its end on an in-memory screen and checks what it showed and returned. Key
 * presses are queued with pressKey first, since scrollList reads them itself and returns when the
 * handler answers true, so a queue must end with a key its handler accepts. The screen is read
 * back through windowRows and compared with the rows expectedRows builds; a handler can also take
 * such a reading in the middle of a run.
 */
#include "view/list_window.h"

#include <gtest/gtest.h>

#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "view/frame.h"

namespace tarn {
namespace {

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// The text on the window's 15 rows, trimmed at the right.
std::vector<std::string> windowRows(const MemoryScreen& screen, int column = 11) {
  std::vector<std::string> rows;
  for (int row = 5; row <= 19; ++row) {
    std::string text = rowText(screen, screen.activePage(), row, column, column + 9);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the row equals an empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> expectedRows(int first, int count) {
  std::vector<std::string> rows;
  // Rows past count are empty strings, so the result has 15 entries like that of windowRows, and a
  // count of 0 stands for an empty window.
  for (int i = 0; i < 15; ++i) {
    rows.push_back(i < count ? "line " + std::to_string(first + i) : "");
  }
  return rows;
}

TEST(ScrollList, ScrollsUntilEmptyAndBack) {
  MemoryScreen screen;
  const auto lines = numberedLines(20);
  std::vector<std::vector<std::string>> seen;
  auto onKey = [&](const std::string& key, int) {
    if (key == "s") seen.push_back(windowRows(screen));
    return key == "\r";
  };
  for (int i = 0; i < 5; ++i) screen.pressKey(keys::Down);
  screen.pressKey("s");
  for (int i = 0; i < 15; ++i) screen.pressKey(keys::Down);
  screen.pressKey("s");
  screen.pressKey(keys::Down);  // already empty: stays empty
  screen.pressKey(keys::Up);
  screen.pressKey("S");  // keys reach the handler lower-cased
  screen.pressKey(keys::Enter);
  const int top = scrollList(screen, ListWindow{lines, 11, 60, {}, {}, true}, onKey);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], expectedRows(6, 15));
  EXPECT_EQ(seen[1], expectedRows(21, 0));
  EXPECT_EQ(seen[2], expectedRows(20, 1));
  EXPECT_EQ(top, 19);
}

TEST(ScrollList, UpAtTheTopAndAnEmptyList) {
  MemoryScreen screen;
  const auto lines = numberedLines(3);
  screen.pressKey(keys::Up);
  screen.pressKey(keys::Enter);
  EXPECT_EQ(scrollList(screen, ListWindow{lines, 12, 59, {}, {}, true},
                       [](auto& key, int) { return key == "\r"; }),
            0);
  EXPECT_EQ(windowRows(screen, 12), expectedRows(1, 3));

  // The same screen still shows three lines from the run before, so the blank rows expected below
  // also prove that an empty list clears the window.
  const std::vector<std::string> none;
  std::vector<std::string> handled;
  screen.pressKey("x");
  screen.pressKey(keys::F3);
  screen.pressKey(keys::Esc);
  scrollList(screen, ListWindow{none, 12, 59, {}, {}, true}, [&](const std::string& key, int) {
    handled.push_back(key);
    return key == "\x1b";
  });
  EXPECT_EQ(handled, (std::vector<std::string>{"x", keys::F3, "\x1b"}));
  EXPECT_EQ(windowRows(screen, 12), expectedRows(1, 0));
}

// Alt+F9 and Alt+F1 scroll as Down and Up, whose letters they are; Left, Right and their Alt+F
// keys reach the handler.
TEST(ScrollList, TheAltFunctionKeysOfUpAndDownScroll) {
  MemoryScreen screen;
  const auto lines = numberedLines(20);
  std::vector<std::string> handled;
  for (int i = 0; i < 3; ++i) screen.pressKey(keys::altF(9));
  screen.pressKey(keys::altF(1));
  for (const std::string& key : {keys::Left, keys::Right, keys::altF(4), keys::altF(6)}) {
    screen.pressKey(key);
  }
  screen.pressKey(keys::Enter);
  const int top =
      scrollList(screen, ListWindow{lines, 11, 60, {}, {}, true}, [&](const std::string& key, int) {
        handled.push_back(key);
        return key == "\r";
      });
  EXPECT_EQ(top, 2);
  EXPECT_EQ(windowRows(screen), expectedRows(3, 15));
  const auto lowered = [](const std::string& key) { return lowerKey(key); };
  EXPECT_EQ(handled, (std::vector<std::string>{lowered(keys::Left), lowered(keys::Right),
                                               keys::altF(4), keys::altF(6), "\r"}));
}

TEST(ScrollList, LongLinesRunPastTheBoxUnclipped) {
  MemoryScreen screen;
  drawBox(screen, 15);
  const std::vector<std::string> lines = {std::string(65, 'w')};
  screen.pressKey(keys::Enter);
  scrollList(screen, ListWindow{lines, 12, 59, {}, {}, true}, [](auto&, int) { return true; });
  // Sixty-five letters from column 12 end at column 76.
  EXPECT_EQ(rowText(screen, 0, 5, 12, 76), std::string(65, 'w'));
}

}  // namespace
}  // namespace tarn
