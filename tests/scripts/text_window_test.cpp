/*
 * Runs object scripts with blocks of "$" lines and checks the text window such a block opens: what
 * it shows, how it scrolls, which key closes it and where the script goes on. Keys are queued
 * before the tick that runs the script, because the window reads them inside that tick. An F3
 * among them works as a camera: the fixture's handler copies the page while the window is open,
 * and the assertions read the copies once the tick is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_board.h"
#include "tests/support/page_dump.h"

namespace tarn::test {
namespace {

// F3 stays trapped while a window waits, so the tests look at the open window from its handler.
class TextWindow : public ScriptedBoard {
 protected:
  TextWindow() {
    screen.setFunctionKeyHandler(FunctionKey::F3, [this] {
      // One entry for each F3 that is handled, in the order pressed, so seen[1] is the window at
      // the second F3.
      seen.push_back(screen.page(gamePage));
      // Noted here because both traps are on again by the time the tick returns.
      trapsOffWhileOpen.push_back(!screen.trapOn(FunctionKey::F1) &&
                                  !screen.trapOn(FunctionKey::F2));
    });
  }
  // The window's text row r (1..15): columns 11..70.
  std::string windowRow(const Page& page, int r) const {
    // Row 1 is page row 5 and row 15 is page row 19; the box's frame on rows 4 and 20 and columns
    // 10 and 71 stays out of the text.
    std::string text;
    for (int column = 11; column <= 70; ++column)
      text += static_cast<char>(page[r + 4][column].character);
    return text;
  }
  std::vector<Page> seen;
  std::vector<bool> trapsOffWhileOpen;
};

// The text may have at most 60 characters: the subtraction is unsigned, so a longer one would wrap
// round to a huge count and throw.
std::string padded(const std::string& text) {
  return text + std::string(60 - text.size(), ' ');
}

std::vector<std::string> numberedTextLines(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back("$Line " + std::to_string(n));
  return lines;
}

TEST_F(TextWindow, ShowsTheBlockInTheBrownBoxAndScrolls) {
  std::vector<std::string> script = numberedTextLines(20);
  script.insert(script.end(), {"#give ammo 1", "#end"});
  load(boardWith(scriptedObject(10, 5, script)));
  pressInTurn({keys::F3, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::F3,
               keys::Enter});
  tick(1);

  ASSERT_EQ(seen.size(), 2u);
  const Page& first = seen[0];
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(windowRow(first, r), padded("Line " + std::to_string(r)));
  EXPECT_EQ(windowRow(seen[1], 1), padded("Line 6"));
  EXPECT_EQ(windowRow(seen[1], 15), padded("Line 20"));

  // In code page 437, 218 and 217 are the top left and bottom right corners of a box and 179 is
  // its upright side.
  const ScreenCell corner{218, 6, 0};
  EXPECT_EQ(first[4][10], corner);
  EXPECT_EQ(first[20][71], (ScreenCell{217, 6, 0}));
  EXPECT_EQ(first[12][10], (ScreenCell{179, 6, 0}));
  EXPECT_EQ(first[5][11], (ScreenCell{'L', 10, 0})) << "the text covers the box's marker";
  EXPECT_EQ(first[5][20], (ScreenCell{' ', 10, 0}));
  EXPECT_EQ(trapsOffWhileOpen, (std::vector<bool>{true, true}));

  EXPECT_EQ(object().currentLine, 20) << "on the block's last line";
  // Columns 10 to 71 take in both sides of the box, hence 62 blanks and not 60.
  EXPECT_EQ(shownText(5, 10, 71), std::string(62, ' ')) << "the board is back";
  EXPECT_EQ(player().ammo, 0);
  tick(1);
  EXPECT_EQ(player().ammo, 1) << "the next step runs the line after the block";
}

TEST_F(TextWindow, ShowsCharactersTwoToSixtyOneAsWritten) {
  const std::string seventy =
      "The quick brown fox jumps over the lazy dog, and then it runs away fast";
  load(boardWith(scriptedObject(10, 5, {"$", "$" + seventy, "$MiXeD Case", "#end"})));
  screen.pressKey(keys::F3);
  screen.pressKey(keys::Enter);
  tick(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(windowRow(seen[0], 1), std::string(60, ' ')) << "a lone \"$\" is an empty line";
  // The "$" is not shown, so the cut after 60 columns falls behind character 61 of the script
  // line.
  EXPECT_EQ(windowRow(seen[0], 2), seventy.substr(0, 60));
  // Page row 6 is window row 2, and column 71 is the first one past the text: a long line written
  // uncut would overwrite the side here.
  EXPECT_EQ(seen[0][6][71].character, 179) << "the box's side stays";
  EXPECT_EQ(windowRow(seen[0], 3), padded("MiXeD Case"));
  EXPECT_EQ(windowRow(seen[0], 4), std::string(60, ' '));
}

TEST_F(TextWindow, OnlyEnterClosesAndTheKeyAfterItIsDropped) {
  load(boardWith(scriptedObject(10, 5, {"$Read me", "#end"})));
  for (const std::string& key :
       {std::string("a"), keys::Esc, keys::Left, keys::Home, keys::F1, keys::F2, keys::F4,
        keys::Enter, std::string("z"), std::string("k")}) {
    screen.pressKey(key);
  }
  screen.advanceClock(10);  // every key is waiting before the step begins
  tick(1);
  EXPECT_EQ(handled, (std::vector<FunctionKey>{FunctionKey::F4}))
      << "F1 and F2 are not acted on during a step; F4 is";
  // Exactly one key goes after the Enter: "z" would still be here if none were dropped, and "k"
  // would be gone if the whole queue were emptied.
  EXPECT_EQ(screen.pollKey(), "k") << "\"z\" was dropped";
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F2));
}

TEST_F(TextWindow, WaitsForEnter) {
  load(boardWith(scriptedObject(10, 5, {"$Read me", "#give ammo 1", "#end"})));
  // The clock must have reached this time when the single tick returns, which shows that the wait
  // happens inside the step.
  screen.pressKeyAt(5'000'000, keys::Enter);
  tick(1);
  EXPECT_GE(screen.now(), 5'000'000);
  EXPECT_EQ(player().ammo, 0);
}

TEST_F(TextWindow, TrappingComesBackWhenTheStepIsCutShort) {
  load(boardWith(scriptedObject(10, 5, {"$Read me", "#end"})));
  // The exception leaves from inside the window's wait, so the traps have to be restored on that
  // way out too, not just after an Enter.
  EXPECT_THROW(tick(1), OutOfKeys);  // the window waited for a key no one will press
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F2));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F3));
}

TEST_F(TextWindow, BlockOfAHundredAndFiftyLinesShowsTheFirstHundredAndFortyNine) {
  load(boardWith(scriptedObject(10, 5, numberedTextLines(150))));
  std::vector<std::string> presses(148, keys::Down);
  presses.insert(presses.end(),
                 {keys::F3, keys::Down, keys::F3, keys::Down, keys::F3, keys::Enter});
  pressInTurn(presses);
  tick(1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(windowRow(seen[0], 1), padded("Line 149"));
  EXPECT_EQ(windowRow(seen[0], 2), std::string(60, ' '));
  EXPECT_EQ(windowRow(seen[1], 1), std::string(60, ' ')) << "scrolled until empty";
  EXPECT_EQ(windowRow(seen[2], 1), std::string(60, ' ')) << "and no further";
  EXPECT_EQ(object().currentLine, 150);
  tick(3);
  // No line follows the 150, so three more steps leave the object one past the last instead of
  // moving it on to 153.
  EXPECT_EQ(object().currentLine, 151);
}

TEST_F(TextWindow, BlockStartsAtTheCurrentLineAndEndsAtTheFirstOtherLine) {
  load(
      boardWith(scriptedObject(10, 5, {"#give ammo 1", "$a", "$b", "#give ammo 1", "$c", "#end"})));
  // One F3 and one Enter for each of the two windows; the "#give" between the blocks keeps "c" out
  // of the first.
  pressInTurn({keys::F3, keys::Enter, keys::F3, keys::Enter});
  tick(4);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(windowRow(seen[0], 1), padded("a"));
  EXPECT_EQ(windowRow(seen[0], 2), padded("b"));
  EXPECT_EQ(windowRow(seen[0], 3), std::string(60, ' '));
  EXPECT_EQ(windowRow(seen[1], 1), padded("c"));
  EXPECT_EQ(windowRow(seen[1], 2), std::string(60, ' '));
  EXPECT_EQ(player().ammo, 2);
}

TEST_F(TextWindow, EventsWaitUntilTheStepAfterTheWindow) {
  load(boardWith(scriptedObject(10, 5, {"$Hi", "#end", ";touch", "#give ammo 1", "#end"})));
  touch(1);
  screen.pressKey(keys::Enter);
  tick(1);
  EXPECT_TRUE(game.board.events[1].touchPending);
  EXPECT_EQ(object().currentLine, 1);
  tick(1);
  EXPECT_EQ(object().currentLine, 3);
}

}  // namespace
}  // namespace tarn::test
