/*
 * Types queued keys into readLine and readNumber on an in-memory screen and checks the returned
 * value and the echo. Input for a whole dialogue is queued before the call, because a refused line
 * prints "Redo from start" and the next queued line is taken as the new answer.
 */
#include "view/read_line.h"

#include <gtest/gtest.h>

#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"

namespace tarn {
namespace {

TEST(ReadLine, EchoesTypingWithBackspaceAndTrimsBlanks) {
  MemoryScreen screen;
  screen.setCursor(16, 3);
  // The backspace takes back the "t", leaving "Casxle". The blanks around it are echoed but not
  // returned.
  screen.typeText("  Cast\bxle  \r");
  EXPECT_EQ(readLine(screen, "Enter Name for room: "), "Casxle");
  EXPECT_EQ(rowText(screen, 0, 16, 3, 34), "Enter Name for room:   Casxle   ");
  EXPECT_EQ(screen.cursorRow(), 17);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_FALSE(screen.cursorVisible());
}

TEST(ReadLine, CommaOutsideQuotesAsksAgainAndQuotesKeepIt) {
  MemoryScreen screen;
  screen.setCursor(5, 1);
  screen.typeText("a, b\r\"a, b\"\r");
  EXPECT_EQ(readLine(screen, "? "), "a, b");
  EXPECT_EQ(rowText(screen, 0, 6, 1, 15), "Redo from start");
  EXPECT_EQ(rowText(screen, 0, 7, 1, 8), "? \"a, b\"");
}

TEST(ReadLine, ExtendedKeysDoNotEditTheLine) {
  MemoryScreen screen;
  screen.pressKey("o");
  screen.pressKey(keys::Left);
  screen.pressKey("k");
  screen.pressKey(keys::Enter);
  EXPECT_EQ(readLine(screen, ""), "ok");
}

TEST(ReadNumber, OnlyOneNumberIsAccepted) {
  struct Case {
    std::string typed;
    int value;
    int redos;
  };
  // "1 2" and "3,4" are both refused before 5 is taken, giving two redos. An empty line counts as
  // 0, and 99999 is limited to 32767 without asking again.
  for (const Case& c :
       {Case{"250\r", 250, 0}, Case{"\r", 0, 0}, Case{" -7 \r", -7, 0}, Case{"abc\r12\r", 12, 1},
        Case{"1 2\r3,4\r5\r", 5, 2}, Case{"99999\r", 32767, 0}}) {
    MemoryScreen screen;
    screen.setCursor(7, 20);
    screen.typeText(c.typed);
    EXPECT_EQ(readNumber(screen, ""), c.value) << c.typed;
    int redos = 0;
    for (int row = 1; row <= screenRows; ++row) {
      redos += rowText(screen, 0, row, 1, 15) == "Redo from start";
    }
    EXPECT_EQ(redos, c.redos) << c.typed;
  }
}

}  // namespace
}  // namespace tarn
