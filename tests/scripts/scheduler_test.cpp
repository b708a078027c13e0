/*
 * Checks on which tick a scripted object runs which line of its script. The tests load a small
 * board, let ticks pass and read the outcome from state the script changes, such as the player's
 * ammunition or the object's current line. In these scripts an opportunity runs one line, and the
 * cycle sets how many ticks lie between opportunities. Slots and lines count from 1, and a current
 * line of 0 means that none has run since loading. Touches and shots are raised after loading,
 * because loading clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_board.h"
#include "view/board_loading.h"

namespace tarn::test {
namespace {

std::vector<std::string> repeated(const std::string& line, int count) {
  return std::vector<std::string>(count, line);
}

class Scheduler : public ScriptedBoard {
 protected:
  // The player's ammunition after each of the given number of ticks.
  std::vector<int> ammoPerTick(int ticks) {
    std::vector<int> ammo;
    for (int n = 0; n < ticks; ++n) {
      tick(1);
      ammo.push_back(player().ammo);
    }
    return ammo;
  }
};

TEST_F(Scheduler, CycleZeroStepsEveryTick) {
  load(boardWith(scriptedObject(5, 5, repeated("#give ammo 1", 6))));
  EXPECT_EQ(ammoPerTick(6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A cycle of n leaves n ticks out between two steps. "#cycle 2" itself runs on tick 1, ticks 2 and
// 3 pass, and the gifts come on ticks 4, 7 and 10.
TEST_F(Scheduler, CycleTwoStepsEveryThirdTick) {
  std::vector<std::string> script = {"#cycle 2"};
  for (const std::string& line : repeated("#give ammo 1", 10)) script.push_back(line);
  load(boardWith(scriptedObject(5, 5, script)));
  EXPECT_EQ(ammoPerTick(10), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

// "/i" runs on tick 1 and ticks 2 to 100 are the 99 opportunities it lets pass, so the count is
// back at 0 one tick before the next line runs.
TEST_F(Scheduler, PauseLetsNinetyNineOpportunitiesPass) {
  load(boardWith(scriptedObject(5, 5, {"/i", "#give ammo 1", "#end"})));
  tick(100);
  EXPECT_EQ(player().ammo, 0);
  EXPECT_EQ(game.board.events[1].idleCount, 0) << "the pause is over";
  tick(1);
  EXPECT_EQ(player().ammo, 1) << "the line after \"/i\" runs at the 100th opportunity";
}

TEST_F(Scheduler, PauseCountsOpportunitiesNotTicks) {
  load(boardWith(scriptedObject(5, 5, {"#cycle 1", "/i", "#give ammo 1", "#end"})));
  // The last of the 99 falls on tick 3 + 198 = 201, so tick 202 is no opportunity and the gift
  // waits for tick 203.
  tick(3 + 2 * 99 + 1);  // "/i" runs on tick 3, then 99 opportunities pass, one every 2 ticks
  EXPECT_EQ(player().ammo, 0);
  tick(1);
  EXPECT_EQ(player().ammo, 1);
}

TEST_F(Scheduler, DieRemovesTheObjectForTheRestOfTheBoard) {
  load(boardWith(scriptedObject(5, 5, {"#give ammo 1", "#die", "#give ammo 1"})));
  tick(1);
  EXPECT_EQ(shown(6, 6).character, 1) << "drawn at row y + 1, column x + 1";
  tick(1);
  EXPECT_EQ(object().active, 0);
  EXPECT_EQ(shown(6, 6).character, ' ');
  touch(1);
  tick(20);
  EXPECT_EQ(player().ammo, 1);
  EXPECT_EQ(object().currentLine, 2);
}

// The editor saves every slot; the ones it left empty stand at 0, 0 without lines and take no
// turns. A hand-made object at 0, 0 that has a script still runs it.
TEST_F(Scheduler, UnusedSlotsTakeNoTurns) {
  BoardPlan plan = boardWith(scriptedObject(5, 5, {"#give ammo 1", "#end"}));
  plan.objects.push_back({"", 0, 0, 0, 0, 0, {}});
  plan.objects.push_back({"Hidden", 0, 0, 15, 0, 1, {"#give ammo 1", "#end"}});
  load(plan);
  touch(2);
  tick(5);
  EXPECT_EQ(object(2).currentLine, 0);
  EXPECT_TRUE(game.board.events[2].touchPending) << "nothing serves the touch";
  EXPECT_EQ(object(3).currentLine, object(1).currentLine) << "runs like the object on the board";
  EXPECT_EQ(player().ammo, 2);
}

TEST_F(Scheduler, ScriptWithoutEndRunsOnThroughEmptyLinesAndStillHearsTouches) {
  load(boardWith(scriptedObject(5, 5, {";touch", "#give ammo 1"})));
  tick(400);
  EXPECT_EQ(player().ammo, 1);
  EXPECT_EQ(object().active, 1);
  EXPECT_EQ(object().currentLine, 151) << "past the last line it stays one past it";
  touch(1);
  tick(1);
  EXPECT_EQ(object().currentLine, 1);
  tick(1);
  EXPECT_EQ(player().ammo, 2);
}

TEST_F(Scheduler, FullScriptRunsItsLastLineOnceThenRestsPastIt) {
  std::vector<std::string> script = repeated("just a remark", 149);
  script.push_back("#give torch 1");
  const int torchesBefore = player().torches;
  load(boardWith(scriptedObject(5, 5, script)));
  tick(150);
  EXPECT_EQ(player().torches, torchesBefore + 1);
  tick(1000);
  EXPECT_EQ(player().torches, torchesBefore + 1);
  EXPECT_EQ(object().currentLine, 151);
}

TEST_F(Scheduler, LoadingTheBoardAgainStartsFreshAndTheFileIsUntouched) {
  load(boardWith(scriptedObject(5, 5, {"#cycle 3", "/i", "/e", "#zap touch", ";touch", "#end"})));
  tick(1);  // the pace is 3 from here
  tick(4);  // "/i"
  touch(1);
  shoot(1);
  const std::string fileBefore = readFile("board.tbk");
  // These two make sure that the pace and the pause really differ from their starting values, or
  // the checks after the reload would prove nothing.
  ASSERT_NE(object().cycle, 0);
  ASSERT_NE(game.board.events[1].idleCount, 0);

  loadBoardOnScreen(game.display, "board.tbk", false);
  EXPECT_EQ(object().currentLine, 0);
  EXPECT_EQ(object().cycle, 0);
  EXPECT_EQ(object().tick, 0);
  EXPECT_EQ(object().active, 1);
  EXPECT_EQ(game.board.events[1].idleCount, 0);
  EXPECT_FALSE(game.board.events[1].touchPending);
  EXPECT_FALSE(game.board.events[1].shotPending);
  EXPECT_EQ(readFile("board.tbk"), fileBefore);
  tick(1);
  EXPECT_EQ(object().cycle, 3) << "line 1 runs first again";
}

TEST_F(Scheduler, ObjectsTakeTurnsInSlotOrder) {
  BoardPlan plan;
  // Both lines post a complaint on the same tick, slot 1 for an amount that is no digit and slot 2
  // for an unknown type. The text left standing tells who went last.
  plan.objects.push_back(scriptedObject(5, 5, {"#give ammo x", "#end"}));
  plan.objects.push_back(scriptedObject(7, 5, {"#give gold 1", "#end"}));
  load(plan);
  tick(1);
  EXPECT_EQ(game.messageText, "Invalid #give <type> number!") << "slot 2 posts last";
}

}  // namespace
}  // namespace tarn::test
