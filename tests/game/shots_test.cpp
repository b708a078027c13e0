/*
 * Follows a shot from its launch through its steps and drawing to what ends it. A launch fills a
 * numbered slot and raises shotsInFlight, and that count sets how often all the shots step, so
 * slots and count have to agree. Shots are kept in screen columns and rows, one more than the
 * board's x and y: board (3, 5) is column 4, row 6. Each press takes one tick, so tests that turn
 * the player and then fire count on from tick 2.
 */
#include "game/shots.h"
#include "game/tunes.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

class Shots : public GameTest {
 protected:
  // The player on row 5: one step right from (1, 5) to (2, 5), facing right.
  void startFacingRight(BoardPlan plan) {
    // The plan is a copy, so its start can be replaced without touching the caller's. The move
    // uses up tick 1, and its sounds are cleared so that tunes() begins with the shot. A failed
    // ASSERT here leaves only this helper; the test itself goes on.
    plan.startX = 1;
    plan.startY = 5;
    startWith(plan);
    press(keys::Right);
    ASSERT_EQ(playerAt(), std::make_pair(2, 5));
    screen.clearSounds();
  }
  int activeSlots() const {
    int active = 0;
    for (int s = 1; s <= maxShots; ++s) active += game.board.shots[s].active ? 1 : 0;
    return active;
  }
  const Shot& shot(int s = 1) const { return game.board.shots[s]; }
  std::pair<int, int> shotAt(int s = 1) const { return {shot(s).column, shot(s).row}; }
  // Ticks until shot 1 stands at the column or has ended.
  int tickUntilShotAt(int column) {
    // Gives up after 100 ticks and also stops when the shot has ended, so a test that needs a live
    // shot checks active afterwards.
    return tickUntil([&] { return !shot().active || shot().column == column; }, 100);
  }
};

TEST_F(Shots, WithoutAmmunitionOnlyAMessageFollows) {
  BoardPlan plan;
  startFacingRight(plan);
  press(keys::Space);
  EXPECT_EQ(game.messageText, "You have no ammo!!!");
  EXPECT_EQ(board().shotsInFlight, 0);
  EXPECT_EQ(activeSlots(), 0);
  EXPECT_TRUE(tunes().empty());
  tick();
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 21), "You have no ammo!!!");
  EXPECT_EQ(shown(23, 3).foreground, 1);
  tick();
  EXPECT_EQ(shown(23, 3).foreground, 2);
}

TEST_F(Shots, BeforeTheFirstArrowKeyNothingIsLaunchedOrSpent) {
  BoardPlan plan;
  plan.ammo = 3;
  startWith(plan);
  // With no direction yet the press has no effect at all: the ammunition stays, and no message
  // appears as it does when the ammunition is gone.
  press(keys::Space);
  EXPECT_EQ(player().ammo, 3);
  EXPECT_EQ(board().shotsInFlight, 0);
  EXPECT_EQ(activeSlots(), 0);
  EXPECT_TRUE(tunes().empty());
  EXPECT_FALSE(game.messagePending);
}

TEST_F(Shots, AShotIsMarkedWhereItFlies) {
  BoardPlan plan;
  plan.ammo = 3;
  startFacingRight(plan);
  press(keys::Space);
  EXPECT_EQ(player().ammo, 2);
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l32>>c<c<c"});
  EXPECT_EQ(board().shotsInFlight, 1);
  // Fired to the right from (2, 5), the shot starts on the cell ahead, (3, 5).
  EXPECT_EQ(shotAt(), std::make_pair(4, 6));
  EXPECT_EQ(shot().direction, Direction::Right);
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 36), "Health:   100/  100    Ammo:     2");
  EXPECT_EQ(shown(6, 4).character, 'o');
  EXPECT_EQ(shown(6, 4).foreground, 15);
  EXPECT_EQ(shown(6, 4).background, 1);
}

struct FrameCase {
  int startX, startY;
  std::string face;
  int column, row;
  // Names the case in test listings.
  friend void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.face; }
};

class FiredOntoTheFrame : public Shots, public ::testing::WithParamInterface<FrameCase> {};

// A shot started on the frame is not drawn and ends at its first step without a probe.
TEST_P(FiredOntoTheFrame, EndsAtItsFirstStep) {
  const FrameCase& c = GetParam();
  BoardPlan plan;
  plan.startX = c.startX;
  plan.startY = c.startY;
  plan.ammo = 1;
  startWith(plan);
  press(c.face);
  ASSERT_EQ(playerAt(), std::make_pair(c.startX, c.startY));
  // Read before firing, since the frame's glyph has to survive both the launch and the end of the
  // shot.
  const int frameGlyph = shown(c.row, c.column).character;
  press(keys::Space);
  EXPECT_EQ(shotAt(), std::make_pair(c.column, c.row));
  EXPECT_EQ(shown(c.row, c.column).character, frameGlyph);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_EQ(game.tickCount, 2 + 9);  // the step falls due ten ticks after the launch
  EXPECT_FALSE(shot().active);
  EXPECT_EQ(shot().direction, 0);
  EXPECT_EQ(shown(c.row, c.column).character, frameGlyph);
}

// Each shot starts one cell beyond the board: from x = 78 the player stands in column 79 and the
// shot in 80, while from x = 1 or y = 1 it lands in column 1 or row 1.
INSTANTIATE_TEST_SUITE_P(Edges, FiredOntoTheFrame,
                         ::testing::Values(FrameCase{1, 7, keys::Left, 1, 8},
                                           FrameCase{5, 1, keys::Up, 6, 1},
                                           FrameCase{78, 7, keys::Right, 80, 8}));

// A Down shot starts in the player's own cell, hidden by the player, and never hurts the
// player; from row 13 it ends at its first step without probing below the board.
// The full redraw that ends a shot keeps the player in view while it stands still.
TEST_F(Shots, ThePlayerStaysInViewWhenAShotEnds) {
  BoardPlan plan;
  plan.ammo = 1;
  plan.cells = {{5, 5, TerrainKind::Solid, 7}};
  startFacingRight(plan);
  press(keys::Space);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  // The wait above is capped at 100 ticks, so this makes sure the wall did end the shot before the
  // redraw is judged.
  ASSERT_EQ(board().shotsInFlight, 0);
  EXPECT_EQ(glyphOnBoard(2, 5), 2);
  EXPECT_EQ(shown(6, 3).foreground, 15);
  EXPECT_EQ(shown(6, 3).background, 1);
}

TEST_F(Shots, FiredDownFromTheLastRowEndsAtItsFirstStep) {
  BoardPlan plan;
  plan.startX = 5;
  plan.startY = 13;
  plan.ammo = 1;
  startWith(plan);
  press(keys::Down);
  press(keys::Space);
  EXPECT_EQ(shotAt(), std::make_pair(6, 14));
  tick();
  EXPECT_EQ(glyphOnBoard(5, 13), 2);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_EQ(game.tickCount, 2 + 9);
  EXPECT_EQ(player().health, 100);
}

TEST_F(Shots, FiredDownItLeavesThePlayersCellAndFliesOn) {
  BoardPlan plan;
  plan.startX = 5;
  plan.startY = 3;
  plan.ammo = 1;
  startWith(plan);
  press(keys::Down);  // to (5, 4)
  press(keys::Space);
  // The launch is at row 5, where the player at y = 4 is drawn, so row 6 means the first step is
  // done. The screen is checked one tick later, when the new place has been drawn.
  tickUntil([&] { return shot().row == 6; }, 100);
  tick();
  EXPECT_EQ(shown(6, 6).character, 'o');
  EXPECT_EQ(player().health, 100);
}

TEST_F(Shots, ABreakableWallTurnsFakeAndTheNextShotPasses) {
  BoardPlan plan;
  plan.ammo = 2;
  plan.cells = {{3, 5, TerrainKind::Breakable, 6, 0}};
  startFacingRight(plan);
  press(keys::Space);
  EXPECT_NE(shown(6, 4).character, 'o');  // not drawn over the wall
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_EQ(board().cells[3][5].kind, TerrainKind::Fake);
  EXPECT_EQ(board().cells[3][5].foreground, 6);
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::shotFired, "MBO0l32>C"}));
  // The board was redrawn: the wall now shows as Fake in its own colours.
  EXPECT_EQ(glyphOnBoard(3, 5), 178);
  EXPECT_EQ(shown(6, 4).foreground, 6);
  // The terrain page must change too: it shows through where something has moved away, and a stale
  // copy would bring the old wall back.
  EXPECT_EQ(screen.page(terrainPage)[6][4].character, 178);

  press(keys::Space);
  // The first shot freed slot 1, so the second takes it again. Column 5 lies past the wall's
  // column 4, which proves the shot got through.
  tickUntilShotAt(5);
  EXPECT_TRUE(shot().active);
  EXPECT_EQ(shot().column, 5);
}

TEST_F(Shots, AShotOverWaterFliesOnUnseen) {
  BoardPlan plan;
  plan.ammo = 1;
  plan.cells = cellRow(4, 5, 2, TerrainKind::Water);
  startFacingRight(plan);
  press(keys::Space);
  // The water lies in columns 5 and 6. It stops a walking player but not a shot, which is drawn
  // again from column 7 on.
  tickUntilShotAt(5);  // over the first water cell
  tick();
  EXPECT_EQ(shown(6, 5).character, 176);
  tickUntilShotAt(7);  // past the water
  tick();
  EXPECT_TRUE(shot().active);
  EXPECT_EQ(shown(6, 7).character, 'o');
}

class ShotAtACreature : public Shots, public ::testing::WithParamInterface<int> {};

TEST_P(ShotAtACreature, TwoCellsAwayItDiesAtTheSecondStep) {
  BoardPlan plan;
  plan.ammo = 1;
  plan.creatures = {{GetParam(), 4, 5, 12}};
  startFacingRight(plan);
  press(keys::Space);
  // Launched at column 4, the shot reaches column 5, where the creature at x = 4 is drawn, with
  // its first step and does no harm yet. The kill comes with the second step, 19 ticks after the
  // press.
  tickUntilShotAt(5);  // next to it: the first step
  EXPECT_EQ(board().creatures[1].alive, 1);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_EQ(board().creatures[1].alive, 0);
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::None);  // swept on the same tick
  EXPECT_EQ(player().score, 100);
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::shotFired, "MBO0L32>>cp32>c<<c"}));
  EXPECT_EQ(game.tickCount, 2 + 19);
  press(keys::Left);  // it vanishes at the next refresh
  EXPECT_EQ(glyphOnBoard(4, 5), ' ');
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotAtACreature,
                         ::testing::Values(CreatureKind::Ruffian, CreatureKind::StillFace,
                                           CreatureKind::StillFaceDark, CreatureKind::Wanderer));

TEST_F(Shots, AShotPassesOverADeadCreaturesRecord) {
  BoardPlan plan;
  plan.ammo = 1;
  plan.creatures = {{CreatureKind::StillFace, 4, 5}};
  startFacingRight(plan);
  board().creatures[1].alive = 0;
  press(keys::Space);
  tickUntilShotAt(6);
  EXPECT_TRUE(shot().active);
  EXPECT_EQ(player().score, 0);
}

TEST_F(Shots, AnObjectHitGetsItsShotEventAndEndsTheShot) {
  BoardPlan plan;
  plan.ammo = 1;
  // At x = 4 the object is met at the second step, just as a creature there would be. The hit adds
  // no tune of its own.
  plan.objects = {{"Target", 4, 5, 14, 0, 'T', {"#end", ":shot", "#die"}}};
  startFacingRight(plan);
  board().objects[1].active = 0;  // a removed object's last spot still stops shots
  press(keys::Space);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_TRUE(board().events[1].shotPending);
  EXPECT_FALSE(board().events[1].touchPending);
  EXPECT_EQ(game.tickCount, 2 + 19);
  EXPECT_EQ(tunes(), std::vector<std::string>{tunes::shotFired});
}

// Going down, a shot meets objects in the cell below it.
TEST_F(Shots, ADownShotHitsTheObjectBelowIt) {
  BoardPlan plan;
  plan.startX = 5;
  plan.startY = 3;
  plan.ammo = 1;
  plan.objects = {{"Below", 5, 6, 14, 0, 'B', {"#end"}}};
  startWith(plan);
  press(keys::Down);  // to (5, 4)
  press(keys::Space);
  tickUntil([&] { return board().shotsInFlight == 0; }, 100);
  EXPECT_TRUE(board().events[1].shotPending);
  EXPECT_EQ(game.tickCount, 2 + 19);  // one step to (5, 5), the next finds it below
}

TEST_F(Shots, OneShotStepsEveryTenTicksAndEachOfTwoEveryFive) {
  BoardPlan plan;
  plan.ammo = 2;
  startFacingRight(plan);
  press(keys::Space);
  const int64_t fired = game.tickCount;
  std::vector<int64_t> steps;
  for (int i = 0; i < 40; ++i) {
    const int column = shot(1).column;
    tick();
    if (shot(1).column != column) steps.push_back(game.tickCount - fired);
  }
  // The first step comes 9 ticks after the press, because the tick of the press counts as one of
  // the ten.
  EXPECT_EQ(steps, (std::vector<int64_t>{9, 19, 29, 39}));

  press(keys::Space);
  steps.clear();
  std::vector<int64_t> secondSteps;
  const int64_t second = game.tickCount;
  for (int i = 0; i < 20; ++i) {
    const int column1 = shot(1).column;
    const int column2 = shot(2).column;
    tick();
    if (shot(1).column != column1) steps.push_back(game.tickCount - second);
    if (shot(2).column != column2) secondSteps.push_back(game.tickCount - second);
  }
  // Both step together, every fifth tick.
  ASSERT_EQ(steps.size(), 4u);
  // Only the gaps are checked, because the first step depends on how far the pace had run when the
  // second shot was fired. One pace drives both shots, so they step on the same ticks.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 5);
  EXPECT_EQ(secondSteps, steps);
}

TEST_F(Shots, MoreShotsInFlightStepMoreOften) {
  start();
  std::vector<int> intervals;
  for (int inFlight = 0; inFlight <= 12; ++inFlight) {
    // The count is set directly, with no real shots, and the pace restarts at 0 so that one
    // measurement does not shorten the next. Each shotStepDue call stands for a tick. The interval
    // is 10 divided by the count, rounded up: 3 gives 4, 4 gives 3, 9 gives 2, and 10 or more
    // gives 1. With none in flight it is 1.
    board().shotsInFlight = static_cast<int16_t>(inFlight);
    game.shotPace = 0;
    int ticks = 1;
    while (!shotStepDue(game)) ++ticks;
    intervals.push_back(ticks);
  }
  EXPECT_EQ(intervals, (std::vector<int>{1, 10, 5, 4, 3, 2, 2, 2, 2, 2, 1, 1, 1}));
}

TEST_F(Shots, TwentyShotsFlyAtOnceAndAFurtherPressOnlySpendsARound) {
  BoardPlan plan;
  plan.ammo = 30;
  startFacingRight(plan);
  for (int i = 1; i <= 21; ++i) {
    press(keys::Space);
    EXPECT_EQ(board().shotsInFlight, activeSlots());
  }
  EXPECT_EQ(board().shotsInFlight, 20);
  // The 21 presses spend 21 of the 30 rounds, although the last finds no free slot and neither
  // launches nor sounds.
  EXPECT_EQ(player().ammo, 9);
  EXPECT_EQ(tunes(), std::vector<std::string>(20, tunes::shotFired));
  // With ten or more in flight the shots step on every tick.
  const int column = shot(20).column;
  tick();
  EXPECT_EQ(shot(20).column, column + 1);
  // The bound on ticks keeps a shot that does not end from hanging the test.
  while (board().shotsInFlight > 0 && game.tickCount < 1000) {
    tick();
    ASSERT_EQ(board().shotsInFlight, activeSlots());
  }
  EXPECT_EQ(board().shotsInFlight, 0);
}

TEST_F(Shots, ShotsNeverHarmThePlayer) {
  BoardPlan plan;
  plan.ammo = 4;
  plan.startX = 5;
  plan.startY = 5;
  plan.cells = {{6, 5, TerrainKind::Solid},
                {4, 5, TerrainKind::Solid},
                {5, 4, TerrainKind::Solid},
                {5, 6, TerrainKind::Solid}};
  startWith(plan);
  for (const std::string& face : {keys::Up, keys::Down, keys::Left, keys::Right}) {
    // With walls on all four sides an arrow only turns the player. The Down shot starts in the
    // player's own cell and the other three on a wall, so every shot ends close by.
    press(face);
    press(keys::Space);
  }
  tickUntil([&] { return board().shotsInFlight == 0; }, 200);
  EXPECT_EQ(board().shotsInFlight, 0);
  EXPECT_EQ(player().health, 100);
  EXPECT_EQ(playerAt(), std::make_pair(5, 5));
}

}  // namespace
}  // namespace tarn::test
