// The screen as text for screen readers, as the page gets it at every presentation of a game on
// the in-memory screen: the rows in Unicode, and what is told of the status line and of text
// windows.
#include "frontends/browser/screen_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace tarn {
namespace {

class ScreenTextOfAGame : public ::testing::Test {
 protected:
  ScreenTextOfAGame() {
    installObjectScheduler(game);
    screen.presented = [this](const MemoryScreen& shown) {
      ScreenTextChange change = text.update(shown.page(shown.visiblePage()), shown.now());
      for (auto& [row, line] : change.rows) rows[row] = line;
      if (!change.announcement.empty()) told.push_back(change.announcement);
      for (const auto& row : change.rows) rowsChanged.insert(row.first);
    };
  }

  // The Sage's hut: the player left of the Sage, water below the player.
  void start() {
    test::BoardPlan plan;
    plan.title = "The Sage's Hut";
    plan.startX = 9;
    plan.startY = 5;
    plan.cells = {{9, 6, TerrainKind::Water, 9, 1}};
    plan.objects = {{"Sage",
                     10,
                     5,
                     14,
                     0,
                     1,
                     {"#end", ";touch", "$Well met, traveller.", "$The road, east.", "#end"}}};
    game.settings.gameSpeed = 1;
    startGame(game);
    loadBoardOnScreen(game.display, plan.writeTo(here.dir().file("hut.tbk")), false);
    runTicks(game, 2);
  }
  void press(const std::string& key, int ticks = 5) {
    screen.pressKey(key);
    try {
      runTicks(game, ticks);
    } catch (const OutOfKeys&) {
      // A text window waits for its Enter.
    }
  }

  test::InTempDir here;
  MemoryScreen screen;
  GameState game{screen};
  ScreenText text;
  std::vector<std::string> rows = std::vector<std::string>(screenRows + 1);
  std::vector<std::string> told;
  std::set<int> rowsChanged;
};

TEST_F(ScreenTextOfAGame, RowsInUnicodeWithTheTitleAndThePanel) {
  start();
  EXPECT_EQ(rows[1], "") << "the frame's border";
  EXPECT_EQ(rows[6], "         ☻☺") << "the player and the Sage, on the board";
  EXPECT_EQ(rows[7], "         ░") << "the water";
  EXPECT_EQ(rows[16],
            "  Health:   100/  100    Ammo:     0    Player (x, y):  9 /  5         KEYS:");
  EXPECT_EQ(rows[18], "  <<< The Sage's Hut >>>");
  EXPECT_EQ(rows[19], "  F1) Help or ?") << "the panel's fill and the border read as blanks";
  EXPECT_TRUE(told.empty());
}

TEST_F(ScreenTextOfAGame, OnlyTheRowsThatChangedAreSent) {
  start();
  rowsChanged.clear();
  press(keys::Up);
  EXPECT_EQ(rowsChanged, (std::set<int>{5, 6, 16})) << "the step and the position";
}

TEST_F(ScreenTextOfAGame, TheSagesWordsAndTheStatusLineAreTold) {
  start();
  press(keys::Right, 20);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "Well met, traveller.\nThe road, east.");
  press(keys::Enter);
  press(keys::Down);
  EXPECT_EQ(told.back(), "Your way is blocked by water!");
  // Told once: the same message stays on show and is not told again.
  const size_t count = told.size();
  press(keys::Left);
  EXPECT_EQ(told.size(), count) << told.back();
}

}  // namespace
}  // namespace tarn
