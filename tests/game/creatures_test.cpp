#include <map>

#include "game/creatures.h"
#include "game/tunes.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

using Creatures = GameTest;

// Walls on every side of (x, y) except the listed open neighbours.
std::vector<BoardPlan::CellAt> wallsAround(int x, int y,
                                           std::vector<std::pair<int, int>> open = {}) {
  std::vector<BoardPlan::CellAt> cells;
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) {
    if (std::find(open.begin(), open.end(), std::make_pair(x + dx, y + dy)) != open.end()) continue;
    cells.push_back({x + dx, y + dy, TerrainKind::Solid});
  }
  return cells;
}

std::pair<int, int> positionOf(const Creature& c) {
  return {c.x, c.y};
}

TEST_F(Creatures, ARuffianActsOnTick100AndThenEvery101Ticks) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::Ruffian, 40, 7, 12}};
  startWith(plan);
  std::vector<int64_t> movedOn;
  std::pair<int, int> at = positionOf(board().creatures[1]);
  for (int64_t t = 1; t <= 10'000; ++t) {
    tick();
    if (positionOf(board().creatures[1]) != at) movedOn.push_back(t);
    at = positionOf(board().creatures[1]);
  }
  ASSERT_FALSE(movedOn.empty());
  EXPECT_EQ(movedOn.front(), 100);  // open on every side, so its first turn is a move
  for (int64_t t : movedOn) EXPECT_EQ((t - 100) % 101, 0) << "moved on tick " << t;
  // A step toward the edge of the board is the only way to spend a turn without moving.
  EXPECT_GE(movedOn.size(), 90u);
}

TEST_F(Creatures, TheStepIsEquallyLikelyInEachDirection) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::Ruffian, 40, 7}};
  startWith(plan);
  std::map<std::pair<int, int>, int> steps;
  Creature& c = board().creatures[1];
  for (int i = 0; i < 8000; ++i) {
    c.x = 40;
    c.y = 7;
    EXPECT_EQ(moveCreature(game, 1), ProbeResult::Free);
    ++steps[{c.x - 40, c.y - 7}];
  }
  ASSERT_EQ(steps.size(), 4u);
  for (const auto& [step, count] : steps) {
    EXPECT_NEAR(count, 2000, 200) << step.first << ", " << step.second;
  }
}

TEST_F(Creatures, AStepOffTheBoardIsDroppedWithoutAProbe) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::Ruffian, 1, 1}, {CreatureKind::Ruffian, 500, -20}};
  startWith(plan);
  int dropped = 0;
  for (int i = 0; i < 400; ++i) {
    for (int n : {1, 2}) {
      Creature& c = board().creatures[n];
      const std::pair<int, int> before = positionOf(c);
      const auto result = moveCreature(game, n);
      if (!result) {
        ++dropped;
        EXPECT_EQ(positionOf(c), before);
      }
      c.x = n == 1 ? 1 : 500;
      c.y = n == 1 ? 1 : -20;
    }
  }
  // From the corner half the steps leave the board; from far off it every one does.
  EXPECT_NEAR(dropped, 200 + 400, 60);
  EXPECT_TRUE(screen.sounds().empty());
}

TEST_F(Creatures, CreaturesThatStandStillNeverMove) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::StillFace, 10, 5}, {CreatureKind::StillFaceDark, 20, 5}};
  startWith(plan);
  tick(1000);
  EXPECT_EQ(positionOf(board().creatures[1]), std::make_pair(10, 5));
  EXPECT_EQ(positionOf(board().creatures[2]), std::make_pair(20, 5));
}

TEST_F(Creatures, ABoxedInRuffianKeepsItsPlace) {
  BoardPlan plan;
  plan.cells = wallsAround(10, 5);
  plan.creatures = {{CreatureKind::Ruffian, 10, 5}};
  startWith(plan);
  tick(2000);
  EXPECT_EQ(positionOf(board().creatures[1]), std::make_pair(10, 5));
}

// The Ruffian's only way out is the player's cell, so one of its turns is an attack.
TEST_F(Creatures, ARuffianRunningIntoThePlayerDiesWhereItStands) {
  BoardPlan plan;
  plan.startX = 9;
  plan.startY = 5;
  plan.score = 7;
  plan.cells = wallsAround(10, 5, {{9, 5}});
  plan.creatures = {{CreatureKind::Ruffian, 10, 5}};
  startWith(plan);
  const int ticks = tickUntil([&] { return player().health < 100; }, 101 * 100);
  ASSERT_LT(ticks, 101 * 100);
  EXPECT_EQ((ticks - 100) % 101, 0);
  EXPECT_EQ(positionOf(board().creatures[1]), std::make_pair(10, 5));
  EXPECT_EQ(board().creatures[1].alive, 0);
  EXPECT_EQ(player().health, 90);
  EXPECT_EQ(player().score, 107);
  // Background mode, octave 2, thirty-second notes: C, then two octaves up C, D and D#.
  EXPECT_EQ(tunes(), std::vector<std::string>{"O0MBO2l32c>>cd#"});
  EXPECT_EQ(playerAt(), std::make_pair(9, 5));
  // It keeps its kind until the next tick's sweep, which comes after the player's key: walking
  // into it then is a second collision.
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::Ruffian);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(10, 5));
  EXPECT_EQ(player().health, 80);
  EXPECT_EQ(player().score, 207);
  EXPECT_EQ(tunes(),
            (std::vector<std::string>{tunes::creatureHitsPlayer, tunes::playerHitsCreature}));
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::None);
}

TEST_F(Creatures, ADeadCreaturesCellStaysClosedToOtherCreatures) {
  BoardPlan plan;
  plan.cells = wallsAround(10, 5, {{11, 5}});
  plan.creatures = {{CreatureKind::Ruffian, 10, 5}, {CreatureKind::StillFace, 11, 5}};
  startWith(plan);
  board().creatures[2].alive = 0;
  tick(3000);
  EXPECT_EQ(board().creatures[2].kind, CreatureKind::None);
  EXPECT_EQ(positionOf(board().creatures[1]), std::make_pair(10, 5));
  EXPECT_EQ(glyphOnBoard(11, 5), 2);  // drawn until the next refresh
  press(keys::Left);
  EXPECT_EQ(glyphOnBoard(11, 5), ' ');
}

// The player step of the probe comes before the object step, so a removed object under the
// player answers Free.
TEST_F(Creatures, ARemovedObjectUnderThePlayerLetsACreatureOntoItsCell) {
  BoardPlan plan;
  plan.startX = 9;
  plan.startY = 5;
  plan.cells = wallsAround(10, 5, {{9, 5}});
  plan.creatures = {{CreatureKind::Ruffian, 10, 5}};
  plan.objects = {{"Gone", 9, 5, 14, 0, 'G', {"#end"}}};
  startWith(plan);
  board().objects[1].active = 0;
  const int ticks = tickUntil([&] { return board().creatures[1].x == 9; }, 101 * 100);
  ASSERT_LT(ticks, 101 * 100);
  EXPECT_EQ(player().health, 100);
  EXPECT_EQ(board().creatures[1].alive, 1);
}

// Both cells are drawn at once: the creature on its new cell, and the cell left behind whole,
// terrain and the item that lay under the creature.
TEST_F(Creatures, AMoveRedrawsBothCells) {
  BoardPlan plan;
  plan.startY = 13;
  plan.cells = {{40, 7, TerrainKind::Fake, 6, 0}};
  plan.creatures = {{CreatureKind::Ruffian, 40, 7, 12, 0}};
  plan.items = {{ItemKind::Ammo, 40, 7, 11, 0}};
  startWith(plan);
  EXPECT_EQ(glyphOnBoard(40, 7), 132);  // the item covers the creature
  tick(100);
  const Creature& c = board().creatures[1];
  ASSERT_NE(positionOf(c), std::make_pair(40, 7));
  EXPECT_EQ(glyphOnBoard(c.x, c.y), 5);
  EXPECT_EQ(shown(c.y + 1, c.x + 1).foreground, 12);
  EXPECT_EQ(shown(8, 41), (ScreenCell{132, 11, 0})) << "the ammo stays in view";
  EXPECT_EQ(board().items[1].kind, ItemKind::Ammo);  // creatures leave items where they are
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 1);
}

TEST_F(Creatures, TheCellLeftShowsItsTerrainAndThePlayerStandingThere) {
  struct Case {
    const char* what;
    bool playerThere;
    ScreenCell left;
  } cases[] = {{"bare fake wall", false, {178, 6, 0}}, {"the player", true, {2, 15, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardPlan plan;
    plan.startX = c.playerThere ? 40 : 1;
    plan.startY = c.playerThere ? 7 : 13;
    plan.cells = {{40, 7, TerrainKind::Fake, 6, 0}};
    plan.creatures = {{CreatureKind::Ruffian, 40, 7, 12, 0}};
    startWith(plan);
    tick(100);
    ASSERT_NE(positionOf(board().creatures[1]), std::make_pair(40, 7));
    EXPECT_EQ(shown(8, 41), c.left);
  }
}

TEST_F(Creatures, CreaturesWalkOverItemsAndOntoPassagesAndFakeWalls) {
  BoardPlan plan;
  plan.cells = wallsAround(10, 5, {{11, 5}});
  plan.cells.push_back({11, 5, TerrainKind::Fake});
  plan.creatures = {{CreatureKind::Wanderer, 10, 5}};
  plan.items = {{ItemKind::Gem, 11, 5}};
  startWith(plan);
  const int ticks = tickUntil([&] { return board().creatures[1].x == 11; }, 101 * 100);
  ASSERT_LT(ticks, 101 * 100);
  EXPECT_EQ(board().items[1].kind, ItemKind::Gem);
  EXPECT_EQ(player().gems, 0);
}

TEST_F(Creatures, NoCreatureMovesFor99TicksAfterABoardIsOpened) {
  BoardPlan plan;
  for (int i = 0; i < 20; ++i) plan.creatures.push_back({CreatureKind::Ruffian, 5 + 3 * i, 7});
  startWith(plan);
  tick(150);  // the timers run from the reset of the board opened next
  open(plan);
  tick(99);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(board().creatures[i].x, 5 + 3 * (i - 1));
  tick();
  int moved = 0;
  for (int i = 1; i <= 20; ++i)
    moved += board().creatures[i].x != 5 + 3 * (i - 1) || board().creatures[i].y != 7;
  EXPECT_EQ(moved, 20);
}

}  // namespace
}  // namespace tarn::test
