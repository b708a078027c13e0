/*
 * Tests the box in which the designer sets a board's title and the player's start values. Most
 * tests go through answer, which types one reply and leaves the box open, then compare the stored
 * player values with the text on the screen. boxRow and optionRow build the expected rows at their
 * exact columns. Saving and loading shows that the values also reach the game.
 */
#include "editor_fixture.h"

namespace tarn::test {
namespace {

class BoardOptions : public EditorTest {
 protected:
  InTempDir folder;

  // Opens the box, asks for one option and answers it; stops with the box still open.
  void answer(const std::string& key, std::string_view typed) {
    // The string is a single backslash. On later calls the box is still open and receives this key
    // itself, so it must stay open for the option key that follows.
    press({"\\", key});
    type(typed);
    press({keys::Enter});
    resumeIdle();
  }
  PlayerState& player() { return board().player; }
};

// A row of the box, columns 10..71, with its text from column 11.
std::string boxRow(const std::string& text) {
  // size() counts bytes, so the text has to be plain ASCII, and at most 60 characters long because
  // the unsigned subtraction would wrap.
  return "│" + text + std::string(60 - text.size(), ' ') + "│";
}
// A label from column 13 and its value from column 30.
std::string optionRow(const std::string& label, const std::string& value) {
  return boxRow("  " + label + std::string(17 - label.size(), ' ') + value);
}

TEST_F(BoardOptions, TheBoxShowsTheTitleAndTheStartValues) {
  BoardPlan plan;
  plan.title = "Tarn Hall";
  plan.health = 80;
  plan.maxHealth = 120;
  plan.ammo = 5;
  plan.score = 300;
  // -1 marks a key as held. The first and last of the five entries are set, which the box shows as
  // "blue magenta".
  plan.keys = {-1, 0, 0, 0, -1};
  startIdle();
  openPlan(plan);
  press({"\\"});
  resumeIdle();
  const std::string rule = [] {
    std::string line;
    // The line character takes several bytes in UTF-8, so it is appended as a string 60 times; the
    // fill constructor of std::string repeats only a single char.
    for (int i = 0; i < 60; ++i) line += "─";
    return line;
  }();
  std::vector<std::string> expected = {"┌" + rule + "┐"};
  for (int row = 5; row <= 19; ++row) expected.push_back(boxRow(""));
  expected.push_back("└" + rule + "┘");
  // The list begins with screen row 4, so a row's index is its number less 4.
  expected[7 - 4] = boxRow("  Title: Tarn Hall");
  expected[8 - 4] = optionRow("Health:", "80");
  expected[9 - 4] = optionRow("Maximum health:", "120");
  expected[10 - 4] = optionRow("Ammunition:", "5");
  expected[11 - 4] = optionRow("Score:", "300");
  expected[12 - 4] = optionRow("Keys held:", "blue magenta");
  expected[14 - 4] = boxRow("  <ENTER> returns to the editor.");
  std::vector<std::string> shown;
  for (int row = 4; row <= 20; ++row) shown.push_back(shownRow(row, 10, 71));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(cellAt(8, 13), cellOf('H', 14, 1)) << "the key letter in yellow";
  EXPECT_EQ(cellAt(8, 14), cellOf('e', 15, 1));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
}

TEST_F(BoardOptions, NumbersAreKeptWithinTheLimitsOfTheGame) {
  struct Case {
    std::string key, typed;
    int health, maxHealth, ammo, score;
  } cases[] = {
      {"h", "150", 100, 100, 0, 0},
      {"h", "-5", 0, 100, 0, 0},
      {"m", "20000", 0, 10000, 0, 0},
      {"h", "9000", 9000, 10000, 0, 0},
      {"m", "0", 1, 1, 0, 0},
      {"m", "500", 1, 500, 0, 0},
      {"a", "-3", 1, 500, 0, 0},
      {"a", "12345", 1, 500, 10000, 0},
      {"s", "40000", 1, 500, 10000, 30000},
      {"s", "-1", 1, 500, 10000, 0},
      {"S", "250", 1, 500, 10000, 250},
  };
  startIdle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.typed);
    answer(c.key, c.typed);
    EXPECT_EQ(player().health, c.health);
    EXPECT_EQ(player().maxHealth, c.maxHealth);
    EXPECT_EQ(player().ammo, c.ammo);
    EXPECT_EQ(player().score, c.score);
    // The added blank catches digits left over from a longer value, as when 9000 is followed by 1.
    const std::string health = std::to_string(c.health) + " ";
    EXPECT_EQ(shownRow(8, 30, 29 + static_cast<int>(health.size())), health)
        << "the box shows the value kept";
  }
}

TEST_F(BoardOptions, KeysAndTitleAreSavedWithTheBoard) {
  startIdle("Old Name");
  // Digits 1 to 5 choose keys in whatever order they come; the x and the 9 are passed over. Each
  // answer replaces the whole set, so the empty one below clears it, and "135" needs no
  // separators.
  answer("k", "4 2 x 9");
  EXPECT_EQ(player().keys, (std::array<int16_t, 6>{0, 0, -1, 0, -1, 0}));
  EXPECT_EQ(shownRow(12, 30, 41), "green white ");
  answer("k", "");
  EXPECT_EQ(shownRow(12, 30, 34), "none ");
  answer("k", "135");
  // The quotes are typed so that the comma stays part of the title; they are not stored.
  answer("t", "\"Hall, North Wing\"");
  EXPECT_EQ(board().boardName, "Hall, North Wing");
  answer("h", "42");
  press({"\\", keys::Enter});
  resumeIdle();
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_EQ(shownRow(18, 3, 26), "<<< Hall, North Wing >>>");
  press({"s"});
  type("hall");
  press({keys::Enter});
  resumeIdle();
  Board game;
  loadBoard(game, "hall.tmk", Program::Game);
  EXPECT_EQ(game.boardName, "Hall, North Wing");
  EXPECT_EQ(game.player.health, 42);
  EXPECT_EQ(game.player.keys, (std::array<int16_t, 6>{0, -1, 0, -1, 0, -1}));
}

TEST_F(BoardOptions, TheTitleKeepsAtMost50Characters) {
  startIdle();
  answer("t", std::string(70, 'w'));
  EXPECT_EQ(board().boardName, std::string(50, 'w'));
  // The title text starts at column 20, so 50 characters end at column 69, leaving one blank
  // before the border in column 71.
  EXPECT_EQ(shownRow(7, 20, 71), std::string(50, 'w') + " │");
}

TEST_F(BoardOptions, EscClosesTheBoxOntoTheBoardView) {
  startIdle();
  press({keys::Right, " ", keys::Right});
  resumeIdle();
  const std::vector<std::string> view = dumpRows(screen, gamePage, 1, 15);
  // The x is no option and must be ignored; Esc then has to restore the placed glyph and the
  // cursor mark the box had covered.
  press({"\\", "x", keys::Esc});
  resumeIdle();
  EXPECT_EQ(dumpRows(screen, gamePage, 1, 15), view);
  EXPECT_EQ(shownRow(21, 3, 39), "') Refresh Screen    \\) Board Options");
}

}  // namespace
}  // namespace tarn::test
