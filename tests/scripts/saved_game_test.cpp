// Continue where you left off: the game kept in a save file goes on exactly as it would have.
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/message.h"
#include "scripts/object_scripts.h"
#include "shell/game_menu.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// One run of the game on a screen of its own, in the test's folder.
struct GameRun {
  GameRun() {
    game.objectTurns = runObjectTurns;
    game.settings.gameSpeed = 3;
    startGame(game);
    game.random.seed(11);
  }
  void open(const std::string& file) {
    loadBoardOnScreen(game.display, file, false);
    game.boardFolder.path = fs::current_path();
  }
  void tick(int n) { runTicks(game, n); }

  MemoryScreen screen;
  GameState game{screen};
};

// Ruffians that wander by the random numbers, a walker on its cycle with a message and a text
// window that the player opens, shots, items taken and a wall that a script changes.
BoardPlan busyBoard() {
  BoardPlan plan;
  plan.title = "Busy";
  plan.startX = 10;
  plan.startY = 7;
  plan.ammo = 20;
  plan.health = 300;
  plan.maxHealth = 300;
  for (int x = 20; x <= 60; x += 8) plan.creatures.push_back({CreatureKind::Ruffian, x, 3, 12});
  plan.creatures.push_back({CreatureKind::Wanderer, 40, 11, 14});
  for (int x = 11; x <= 14; ++x) plan.items.push_back({ItemKind::Ammo, x, 7, 3});
  plan.items.push_back({ItemKind::Gem, 15, 7, 11});
  // Cracked walls that the shots fired last break after the save.
  for (const auto& [x, y] : {std::pair(30, 9), std::pair(15, 2), std::pair(40, 6)}) {
    plan.cells.push_back({x, y, TerrainKind::Breakable, 12});
  }
  plan.objects = {
      {"Walker",
       5,
       10,
       14,
       0,
       2,
       {"@Walker", "#cycle 3", ";loop", "/e", "/e", "/e", "#put s red breakable", "/w", "/w", "/w",
        "#give score 1", "#send loop"}},
      {"Teller",
       9,
       7,
       10,
       0,
       1,
       {"#end", ";touch", "$One line of news.", "$And another.", "#give torch 1", "#end"}},
  };
  return plan;
}

std::string allPages(const MemoryScreen& screen) {
  std::string text;
  for (int page : {gamePage, terrainPage}) text += dumpPage(screen, page);
  return text;
}

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest() { busyBoard().writeTo("busy.tbk"); }

  // The keys of the first 500 ticks: walk over the items, bump the teller and close his window,
  // fire right and up now and then.
  static void pressKeys(MemoryScreen& screen) {
    const std::vector<std::string> keys = {
        keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, " ",        keys::Up,
        " ",         keys::Left,  keys::Left,  keys::Left,  keys::Left,  keys::Left, keys::Left,
        keys::Down,  keys::Enter, " ",         keys::Right, " "};
    Micros when = screen.now();
    for (const std::string& key : keys) screen.pressKeyAt(when += 20 * 3 * passMicros, key);
  }

  InTempDir here;
};

TEST_F(SavedGameTest, GoesOnAsTheGameWouldHave) {
  GameRun whole;
  whole.open("busy.tbk");
  pressKeys(whole.screen);
  whole.tick(500);
  whole.screen.clearSounds();
  whole.tick(500);

  GameRun first;
  first.open("busy.tbk");
  pressKeys(first.screen);
  first.tick(500);
  const std::string text = savedGameText(first.game);
  EXPECT_GT(first.game.board.player.torches, 0) << "the teller's window was opened and closed";
  EXPECT_GT(first.game.board.shotsInFlight, 0) << "shots fly as the game is saved";

  GameRun resumed;
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  continueSavedGame(resumed.game, *reading.game);
  resumed.screen.clearSounds();
  resumed.tick(500);

  EXPECT_EQ(savedGameText(resumed.game), savedGameText(whole.game));
  EXPECT_EQ(allPages(resumed.screen), allPages(whole.screen));
  EXPECT_EQ(resumed.screen.sounds(), whole.screen.sounds());
  EXPECT_FALSE(whole.screen.sounds().empty());
}

// The save keeps every part of the running game, and reading it back gives the same text.
TEST_F(SavedGameTest, ReadsBackWhatItWrote) {
  GameRun run;
  run.open("busy.tbk");
  pressKeys(run.screen);
  run.tick(300);
  postMessage(run.game, "A \\ backslash, a tab\t and \xB2 a block");
  const std::string text = savedGameText(run.game);
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  GameRun resumed;
  continueSavedGame(resumed.game, *reading.game);
  EXPECT_EQ(savedGameText(resumed.game), text);
  EXPECT_EQ(resumed.game.boardFolder.path, fs::current_path());
  EXPECT_EQ(rowText(resumed.screen, gamePage, 18, 3, 14), "<<< Busy >>>");
}

}  // namespace
}  // namespace tarn::test
