// "#win": the adventure of three boards played to its mayor, whose #win sums it up in a window,
// keeps the best scores beside the game, and marks the game finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/adventure.h"
#include "persistence/game_session.h"
#include "persistence/saved_game.h"
#include "scripts/object_scripts.h"
#include "tests/game/game_fixture.h"
#include "tests/support/page_dump.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// Closes every window as soon as it is drawn, and keeps what its box showed.
class WatchingWindows final : public GameTape {
 public:
  explicit WatchingWindows(const MemoryScreen& screen) : screen_(screen) {}
  bool closesWindow(GameState&) override {
    std::vector<std::string> rows;
    std::vector<int> colours;
    for (int row = 4; row <= 20; ++row) rows.push_back(rowText(screen_, gamePage, row, 10, 71));
    for (int row = 5; row <= 19; ++row)
      colours.push_back(screen_.page(gamePage)[row][11].foreground);
    shown.push_back(rows);
    foregrounds.push_back(colours);
    return true;
  }
  std::vector<std::vector<std::string>> shown;
  // Each line's colour, at its first character.
  std::vector<std::vector<int>> foregrounds;

 private:
  const MemoryScreen& screen_;
};

BoardPlan::ObjectAt person(const std::string& name, int x, std::vector<std::string> lines) {
  return {name, x, 5, 15, 0, 2, std::move(lines)};
}

// A meadow with two gems, whose guard sends the player over the bridge, where a creature stands,
// to home, where the mayor ends the adventure; a board beside them that nothing leads to.
class Win : public GameTest {
 protected:
  Win() {
    installObjectScheduler(game);
    useTape(game, windows);
    BoardPlan meadow = at("Meadow");
    meadow.items = {{ItemKind::Gem, 6, 5, 11}, {ItemKind::Gem, 20, 10, 11}};
    meadow.objects = {person("Guard", 7, {"#end", ";touch", "#board bridge"})};
    meadow.writeTo("meadow.tbk");
    BoardPlan bridge = at("Bridge");
    bridge.items = {{ItemKind::Gem, 30, 3, 11}};
    bridge.creatures = {{CreatureKind::StillFace, 4, 5}};
    bridge.objects = {person("Keeper", 6, {"#end", ";touch", "#board home"})};
    bridge.writeTo("bridge.tbk");
    BoardPlan home = at("Home");
    home.items = {
        {ItemKind::Gem, 30, 3, 11}, {ItemKind::Gem, 31, 3, 11}, {ItemKind::Gem, 32, 3, 11}};
    home.objects = {person("Mayor", 6, {"#end", ";touch", "#win", "#end"})};
    home.writeTo("home.tbk");
    BoardPlan aside = at("Aside");
    aside.items = {{ItemKind::Gem, 9, 9, 11}, {ItemKind::Gem, 10, 9, 11}};
    aside.writeTo("aside.tbk");
  }

  static BoardPlan at(const std::string& title) {
    BoardPlan plan;
    plan.title = title;
    plan.startX = 5;
    plan.startY = 5;
    return plan;
  }

  void untilOn(const std::string& title) {
    tickUntil([&] { return board().boardName == title; }, 50);
    ASSERT_EQ(board().boardName, title);
  }

  // From the meadow, as `tarnwick meadow.tbk` starts, to the mayor: a gem, the guard, the
  // creature (100 points), the keeper, the mayor. Twenty-four minutes and two falls are said to
  // have passed on the way.
  void playToTheMayor() {
    startOnTheMeadow();
    walkToTheMayor();
  }
  void startOnTheMeadow() {
    start(500);
    game.scoreDate = "2027-01-04";
    followOptions(game, readStartOptions(std::string("meadow.tbk"), ""));
  }
  void walkToTheMayor() {
    press(keys::Right);
    press(keys::Right);
    untilOn("Bridge");
    for (const std::string& key : {keys::Left, keys::Right, keys::Right}) press(key);
    untilOn("Home");
    game.adventure.ticksPlayed += 145'000;
    game.adventure.deaths = 2;
    press(keys::Right);
    tickUntil([&] { return !windows.shown.empty(); }, 20);
    ASSERT_EQ(windows.shown.size(), 1u);
  }

  // The window's rows of the best scores and the note below them.
  std::vector<std::string> bestRows(size_t window = 0) const {
    const std::vector<std::string>& rows = windows.shown.at(window);
    return {rows.begin() + 9, rows.begin() + 15};
  }

  WatchingWindows windows{screen};
};

TEST_F(Win, TheWindowSumsTheAdventureUp) {
  playToTheMayor();
  const std::string blank(60, ' ');
  EXPECT_EQ(windows.shown[0], (std::vector<std::string>{
                                  "┌────────────────────────────────────────────────────────────┐",
                                  "│THE ADVENTURE IS OVER: WELL DONE!                           │",
                                  "│Score              110                                      │",
                                  "│Gems found         1 of 6                                   │",
                                  "│Creatures beaten   1                                        │",
                                  "│Boards visited     3 of 3                                   │",
                                  "│Time played        24 min 10 s                              │",
                                  "│Deaths             2                                        │",
                                  "│Best scores of this adventure:                              │",
                                  "│ 1.    110  2027-01-04  this game                           │",
                                  "│ 2.                                                         │",
                                  "│ 3.                                                         │",
                                  "│ 4.                                                         │",
                                  "│ 5.                                                         │",
                                  "│" + blank + "│",
                                  "│Enter closes. Your next game starts the adventure afresh.   │",
                                  "└────────────────────────────────────────────────────────────┘",
                              }));
  // The title, the heading of the scores and this game's in yellow, Enter's line in white, the
  // rest in light green (the empty note's row holds only blanks).
  std::vector<int> colours = windows.foregrounds[0];
  colours.erase(colours.begin() + 13);
  EXPECT_EQ(colours, (std::vector<int>{14, 10, 10, 10, 10, 10, 10, 14, 14, 10, 10, 10, 10, 15}));
  EXPECT_EQ(readFile("scores.dat"), "tarnwick-scores 1\nscore 110 2027-01-04\nend\n");
  EXPECT_TRUE(game.adventure.finished);
  EXPECT_EQ(game.messageLog.entries[game.messageLog.newest].speaker, "The end of the adventure");
}

// Where this game's score stands, by what the file held before, and what the file holds after.
struct BestCase {
  std::string name;
  std::string before;  // "" for no file
  std::vector<std::string> shown;
  std::string after;
};

const BestCase bestCases[] = {
    {"AmongThem",
     "tarnwick-scores 1\nscore 200 2026-11-02\nscore 110 2026-12-01\nscore 50 2026-12-24\nend\n",
     {" 1.    200  2026-11-02", " 2.    110  2026-12-01", " 3.    110  2027-01-04  this game",
      " 4.     50  2026-12-24", " 5.", ""},
     "tarnwick-scores 1\nscore 200 2026-11-02\nscore 110 2026-12-01\nscore 110 2027-01-04\nscore "
     "50 2026-12-24\nend\n"},
    {"NotAmongTheFive",
     "tarnwick-scores 1\nscore 900 2026-11-01\nscore 800 2026-11-02\nscore 700 2026-11-03\nscore "
     "600 2026-11-04\nscore 110 2026-11-05\nend\n",
     {" 1.    900  2026-11-01", " 2.    800  2026-11-02", " 3.    700  2026-11-03",
      " 4.    600  2026-11-04", " 5.    110  2026-11-05", "This game's 110 is not among the five."},
     "tarnwick-scores 1\nscore 900 2026-11-01\nscore 800 2026-11-02\nscore 700 2026-11-03\nscore "
     "600 2026-11-04\nscore 110 2026-11-05\nend\n"},
    {"ADamagedFileIsLeftAsItIs",
     "tarnwick-scores 1\nscore lots 2026-11-01\nend\n",
     {" 1.    110  2027-01-04  this game", " 2.", " 3.", " 4.", " 5.",
      "scores.dat is damaged at line 2"},
     "tarnwick-scores 1\nscore lots 2026-11-01\nend\n"},
    {"ANewerFileIsLeftAsItIs",
     "tarnwick-scores 2\nfuture\nend\n",
     {" 1.    110  2027-01-04  this game", " 2.", " 3.", " 4.", " 5.",
      "scores.dat was written by a newer version of the game"},
     "tarnwick-scores 2\nfuture\nend\n"},
};

class WinBest : public Win, public ::testing::WithParamInterface<BestCase> {};

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST_P(WinBest, ThisGamesScoreTakesItsPlace) {
  if (!GetParam().before.empty()) writeFile("scores.dat", GetParam().before);
  playToTheMayor();
  std::vector<std::string> rows;
  for (const std::string& row : bestRows()) rows.push_back(trimmedRight(row.substr(3, 60)));
  EXPECT_EQ(rows, GetParam().shown);
  if (!GetParam().shown.back().empty()) {
    EXPECT_EQ(windows.foregrounds[0][13], 15) << "the note";
  }
  EXPECT_EQ(readFile("scores.dat"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Win, WinBest, ::testing::ValuesIn(bestCases),
                         [](const auto& info) { return info.param.name; });

// Touched again, the mayor shows the window again; the score is not counted twice.
TEST_F(Win, ASecondWinShowsTheScoresAsKept) {
  playToTheMayor();
  press(keys::Right);
  tickUntil([&] { return windows.shown.size() == 2; }, 20);
  ASSERT_EQ(windows.shown.size(), 2u);
  std::vector<std::string> rows;
  for (const std::string& row : bestRows(1)) rows.push_back(trimmedRight(row.substr(3, 60)));
  EXPECT_EQ(rows,
            (std::vector<std::string>{" 1.    110  2027-01-04", " 2.", " 3.", " 4.", " 5.", ""}));
  EXPECT_EQ(readFile("scores.dat"), "tarnwick-scores 1\nscore 110 2027-01-04\nend\n");
}

// A game that another game's folder keeps shows its place but writes nothing.
TEST_F(Win, AGameThatKeepsNothingKeepsNoScore) {
  game.files.keepsGame = false;
  playToTheMayor();
  EXPECT_EQ(trimmedRight(bestRows()[5].substr(3, 60)),
            "This game keeps nothing, so its score is not kept.");
  EXPECT_FALSE(fs::exists("scores.dat"));
}

// The finished game is kept apart from a game in progress: the save goes, so the next game
// starts afresh, and finished.tws goes on where it ended.
TEST_F(Win, TheFinishedGameIsKeptApart) {
  startOnTheMeadow();
  ASSERT_TRUE(keepGame(game));
  ASSERT_TRUE(fs::exists("save.tws"));
  walkToTheMayor();
  ASSERT_TRUE(keepGame(game));
  EXPECT_FALSE(fs::exists("save.tws"));
  const SaveReading reading = readSaveFile("finished.tws");
  ASSERT_TRUE(reading.game) << reading.reason;
  EXPECT_TRUE(reading.game->adventure.finished);
  EXPECT_EQ(reading.game->board.boardName, "Home");
}

}  // namespace
}  // namespace tarn::test
