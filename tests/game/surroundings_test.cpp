// X: what lies around the player, in words, in a window like the message log's and in the log.
#include <string>
#include <vector>

#include "game/message_log.h"
#include "game/surroundings.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

constexpr int yellow = 14;

using Surroundings = GameTest;

// The player at 5, 5: rock above, the Sage two cells east, a yellow key two cells south, nothing
// to the west up to the edge; a gem and a creature off the lines; two keys held.
BoardPlan theSagesYard() {
  BoardPlan plan;
  plan.title = "The Sage's Yard";
  plan.startX = 5;
  plan.startY = 5;
  plan.ammo = 3;
  plan.score = 20;
  plan.keys = {-1, 0, 0, -1, 0};
  plan.cells = {{5, 4, TerrainKind::Solid, 7}, {9, 5, TerrainKind::Normal, 2}};
  plan.items = {{ItemKind::Key, 5, 7, yellow}, {ItemKind::Gem, 6, 3, 11}};
  plan.creatures = {{CreatureKind::StillFace, 3, 6, 13}};
  plan.objects = {{"noname", 7, 5, 14, 0, 2, {"@Sage", "#end", ";touch", "$Welcome.", "#end"}}};
  return plan;
}

const std::vector<std::string> theSagesYardInWords = {
    "The Sage's Yard",
    "You stand at 5, 5.",
    "North: a solid wall",
    "East, 2: Sage",
    "South, 2: a yellow key",
    "West, 5: the edge of the board",
    "Nearby: a gem, 2 north and 1 east",
    "Nearby: a creature that stands still, 1 south and 2 west",
    "Keys: blue and white.",
    "Health 100 of 100, ammunition 3, score 20.",
    "Torches 0, gems 0.",
};

TEST_F(Surroundings, XShowsWhatLiesAroundInAWindowUntilEnter) {
  startWith(theSagesYard());
  keepWindowRowsOnF3();
  const std::string board = dumpPage(screen, gamePage);
  playKeys({"x", keys::F3, keys::Enter});
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].size(), theSagesYardInWords.size());
  for (size_t i = 0; i < seen[0].size(); ++i) {
    EXPECT_EQ(seen[0][i],
              theSagesYardInWords[i] + std::string(60 - theSagesYardInWords[i].size(), ' '));
  }
  // Enter closed it: the board is back as it was, and the player walks on.
  EXPECT_EQ(dumpPage(screen, gamePage), board);
  playKeys({keys::Left});
  EXPECT_EQ(playerAt(), std::make_pair(4, 5));
}

// The description is kept in the message log under its own heading, and the status line says
// nothing; X in capitals opens it too.
TEST_F(Surroundings, IsKeptInTheMessageLog) {
  startWith(theSagesYard());
  playKeys({"X", keys::Enter});
  std::vector<std::string> logged = messageLogLines(game.messageLog);
  ASSERT_EQ(logged.size(), 3 + theSagesYardInWords.size());
  EXPECT_EQ(logged[2], "Around you:");
  for (size_t i = 0; i < theSagesYardInWords.size(); ++i) {
    EXPECT_EQ(logged[3 + i], "  " + theSagesYardInWords[i]);
  }
  EXPECT_FALSE(game.messagePending);
}

struct OnTheCell {
  std::string name;
  BoardPlan plan;  // what stands at 3, 1, east of the player at 1, 1
  std::string east;
  friend void PrintTo(const OnTheCell& c, std::ostream* out) { *out << c.name; }
};

BoardPlan withOnTheCell(std::vector<BoardPlan::CellAt> cells, std::vector<BoardPlan::ItemAt> items,
                        std::vector<BoardPlan::CreatureAt> creatures,
                        std::vector<BoardPlan::ObjectAt> objects) {
  BoardPlan plan;
  plan.cells = std::move(cells);
  plan.items = std::move(items);
  plan.creatures = std::move(creatures);
  plan.objects = std::move(objects);
  return plan;
}

class NearestEast : public GameTest, public ::testing::WithParamInterface<OnTheCell> {};

// What a cell shows is what is named: the top of what stands there as the board draws it, and a
// wall as it looks.
TEST_P(NearestEast, IsNamedAsItShows) {
  startWith(GetParam().plan);
  EXPECT_EQ(surroundingsLines(game)[3], GetParam().east);
}

const BoardPlan::ObjectAt hermitAt3 = {"Hermit", 3, 1, 10, 0, 1, {"#end"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestEast,
    ::testing::Values(
        OnTheCell{"Nothing", {}, "East, 78: the edge of the board"},
        OnTheCell{"FakeWall", withOnTheCell({{3, 1, TerrainKind::Fake, 2}}, {}, {}, {}),
                  "East, 2: a wall"},
        OnTheCell{"CrackedWall", withOnTheCell({{2, 1, TerrainKind::Breakable, 6}}, {}, {}, {}),
                  "East: a cracked wall"},
        OnTheCell{"WaterAndPassage",
                  withOnTheCell({{3, 1, TerrainKind::Water, 9}, {2, 1, TerrainKind::Passage, 15}},
                                {}, {}, {}),
                  "East: a passage"},
        OnTheCell{"ObjectByItsNameField", withOnTheCell({}, {}, {}, {hermitAt3}),
                  "East, 2: Hermit"},
        OnTheCell{"ObjectOverAnItemOverACreature",
                  withOnTheCell({}, {{ItemKind::Torch, 3, 1, 6}},
                                {{CreatureKind::Wanderer, 3, 1, 12}}, {hermitAt3}),
                  "East, 2: Hermit"},
        OnTheCell{"ItemOverACreature",
                  withOnTheCell({{3, 1, TerrainKind::Solid}}, {{ItemKind::Door, 3, 1, 5}},
                                {{CreatureKind::StillFace, 3, 1, 13}}, {}),
                  "East, 2: a magenta door"},
        OnTheCell{"Creature", withOnTheCell({}, {}, {{CreatureKind::StillFaceDark, 3, 1, 13}}, {}),
                  "East, 2: a creature that stands still"},
        OnTheCell{"UnnamedObject", withOnTheCell({}, {}, {}, {{"", 3, 1, 10, 0, 1, {"#end"}}}),
                  "East, 2: something"},
        OnTheCell{"TakenItemAndDeadCreature",
                  withOnTheCell({{5, 1, TerrainKind::Line, 15}}, {{ItemKind::None, 3, 1}},
                                {{CreatureKind::None, 3, 1}}, {}),
                  "East, 4: a wall"}),
    [](const auto& info) { return info.param.name; });

// An object that removed itself leaves its cell open; the line reaches the next thing.
TEST_F(Surroundings, ARemovedObjectIsNotNamed) {
  BoardPlan plan = withOnTheCell({{6, 1, TerrainKind::Solid}}, {}, {}, {hermitAt3});
  startWith(plan);
  game.board.objects[1].active = 0;
  EXPECT_EQ(surroundingsLines(game)[3], "East, 5: a solid wall");
}

// At most five things off the lines, nearest first, within five cells either way.
TEST_F(Surroundings, NamesTheNearestFiveThingsOffTheLines) {
  BoardPlan plan;
  plan.startX = 10;
  plan.startY = 7;
  for (int x = 11; x <= 17; ++x) plan.items.push_back({ItemKind::Gem, x, 8, 11});
  plan.items.push_back({ItemKind::Torch, 9, 6, 6});
  startWith(plan);
  const std::vector<std::string> lines = surroundingsLines(game);
  const std::vector<std::string> nearby(lines.begin() + 6, lines.begin() + 11);
  EXPECT_EQ(nearby, (std::vector<std::string>{
                        "Nearby: a torch, 1 north and 1 west",
                        "Nearby: a gem, 1 south and 1 east",
                        "Nearby: a gem, 1 south and 2 east",
                        "Nearby: a gem, 1 south and 3 east",
                        "Nearby: a gem, 1 south and 4 east",
                    }));
  EXPECT_EQ(lines[11], "Keys: none.");
}

// The title as the frame shows it, and the values as the panel shows them.
TEST_F(Surroundings, TheTitleAndTheValuesAreAsShown) {
  BoardPlan plan;
  plan.title = "";
  plan.health = 250;
  plan.maxHealth = 120;
  plan.ammo = 20000;
  plan.keys = {-1, -1, -1, 0, -1};
  startWith(plan);
  const std::vector<std::string> lines = surroundingsLines(game);
  EXPECT_EQ(lines[0], "Untitled");
  EXPECT_EQ(lines[lines.size() - 3], "Keys: blue, green, yellow and magenta.");
  EXPECT_EQ(lines[lines.size() - 2], "Health 120 of 120, ammunition 10000, score 0.");
}

}  // namespace
}  // namespace tarn::test
