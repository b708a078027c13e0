// What people said, again: the L key shows the texts of this game, newest first, each under the
// name of the one who said it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/message_log.h"
#include "scripts/object_scripts.h"
#include "tests/game/game_fixture.h"

namespace tarn::test {
namespace {

// The window's text rows as F3 finds them while it waits.
class MessageLogInPlay : public GameTest {
 protected:
  MessageLogInPlay() { installObjectScheduler(game); }

  void startOnTheBoard(const BoardPlan& plan) {
    start();
    open(plan);
    keepWindowRowsOnF3();
  }

  static std::string padded(const std::string& text) {
    return text + std::string(60 - text.size(), ' ');
  }
};

BoardPlan hermitByTheWater() {
  BoardPlan plan;
  plan.startX = 2;
  plan.startY = 1;
  plan.cells = {{2, 2, TerrainKind::Water, 9, 1}};
  plan.objects = {{"Hermit",
                   3,
                   1,
                   10,
                   0,
                   1,
                   {"#end", ";touch", "$Welcome, traveller!", "$Mind the water.", "#end"}}};
  return plan;
}

TEST_F(MessageLogInPlay, ShowsTheWindowsAndMessagesOfThisGameNewestFirst) {
  startOnTheBoard(hermitByTheWater());
  playKeys({keys::Right, keys::Enter, keys::Down, "l", keys::F3, keys::Enter});

  ASSERT_EQ(seen.size(), 1u);
  const std::vector<std::string> expected = {
      "What people said, newest first:",
      "",
      "Status line:",
      "  Your way is blocked by water!",
      "",
      "Hermit:",
      "  Welcome, traveller!",
      "  Mind the water.",
  };
  ASSERT_EQ(seen[0].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[0][i], padded(expected[i]));
  // Enter closed it: the board is back, and the game goes on.
  EXPECT_EQ(rowText(screen, gamePage, 5, 10, 71), std::string(62, ' '));
  playKeys({keys::Left});
  EXPECT_EQ(playerAt(), std::pair(1, 1));
}

// An object is named as the editor's views name it: by its script's "@" line, while the name
// field of a new object stays "noname".
TEST_F(MessageLogInPlay, NamesAnObjectByItsScriptsNameLine) {
  BoardPlan plan;
  plan.startX = 2;
  plan.startY = 1;
  plan.objects = {
      {"noname", 3, 1, 10, 0, 1, {"@Trader", "#end", ";touch", "$Fine wares!", "#end"}}};
  startOnTheBoard(plan);
  playKeys({keys::Right, keys::Enter, "l", keys::F3, keys::Enter});
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_GE(seen[0].size(), 4u);
  EXPECT_EQ(seen[0][2], padded("Trader:"));
  EXPECT_EQ(seen[0][3], padded("  Fine wares!"));
}

TEST_F(MessageLogInPlay, OpensWithEitherCaseAndSaysWhenNothingWasSaid) {
  startOnTheBoard(hermitByTheWater());
  playKeys({"L", keys::F3, keys::Enter});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{padded("What people said, newest first:"),
                                               padded("Nobody has said anything yet.")}));
}

// Thirty texts are kept; a text that repeats the newest is kept once, one that repeats an older
// text is kept again.
TEST(MessageLog, KeepsTheLastThirtyTexts) {
  MessageLog log;
  for (int n = 1; n <= 35; ++n) logText(log, "Crier", {"News " + std::to_string(n)});
  logText(log, "Crier", {"News 35"});
  logText(log, "Crier", {"News 34"});
  const std::vector<std::string> lines = messageLogLines(log);
  ASSERT_EQ(lines.size(), 1u + 30 * 3);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Crier:");
  EXPECT_EQ(lines[3], "  News 34");
  EXPECT_EQ(lines[6], "  News 35");
  EXPECT_EQ(lines[9], "  News 34");
  EXPECT_EQ(lines[12], "  News 33");
  EXPECT_EQ(lines.back(), "  News 7");
}

// Every line fits the window: long names and texts are cut to its 60 columns.
TEST(MessageLog, CutsLinesToTheWindow) {
  MessageLog log;
  logText(log, std::string(70, 'N'), {std::string(70, 't')});
  const std::vector<std::string> lines = messageLogLines(log);
  EXPECT_EQ(lines[2], std::string(59, 'N') + ":");
  EXPECT_EQ(lines[3], "  " + std::string(58, 't'));
}

}  // namespace
}  // namespace tarn::test
