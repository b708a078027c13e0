// The way back after a fall on a board that a #board reached: Enter at the game-over screen
// starts the board again with the health and ammunition the player brought onto it, in the game
// played on, in a save taken up meanwhile, and in the game's recording played back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "persistence/game_recorder.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "persistence/saved_game.h"
#include "persistence/state_summary.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

// One game on a screen of its own, at speed 0, keys read a tick each.
struct Played {
  Played() {
    installObjectScheduler(game);
    startGame(game);
    seedRandom(game.random, 7);
  }
  void tick(int64_t n = 1) { runTicks(game, n); }
  void press(const std::string& key) {
    screen.pressKey(key);
    tick();
  }
  // The gem to the right, then back left into the row of creatures.
  void fall() {
    press(keys::Right);
    for (int i = 0; i < 8; ++i) press(keys::Left);
    tick(3);
  }
  // What the player holds: health, its limit, ammunition, score, gems.
  std::vector<int> held() const {
    const PlayerState& p = game.board.player;
    return {p.health, p.maxHealth, p.ammo, p.score, p.gems};
  }

  MemoryScreen screen;
  GameState game{screen};
};

// The gate, whose guard sends the player on to the ruin; seven creatures stand in a row there,
// more than the player's health outlasts.
class StartAgainAfterABoard : public ::testing::Test {
 protected:
  StartAgainAfterABoard() {
    BoardPlan gate;
    gate.title = "Gate";
    gate.startX = 5;
    gate.startY = 5;
    gate.health = 60;
    gate.maxHealth = 70;
    gate.ammo = 9;
    gate.objects = {{"Guard", 6, 5, 15, 0, 1, {"#end", ";touch", "#board ruin"}}};
    gate.writeTo("gate.tbk");
    BoardPlan ruin;
    ruin.title = "Ruin";
    ruin.startX = 10;
    ruin.startY = 5;
    ruin.ammo = 1;
    ruin.keys = {0, -1, 0, 0, 0};
    ruin.items = {{ItemKind::Gem, 11, 5, 11}};
    for (int x = 3; x <= 9; ++x) ruin.creatures.push_back({CreatureKind::StillFace, x, 5});
    ruin.writeTo("ruin.tbk");
  }

  // The game starts on the gate as `tarnwick gate.tbk` starts it, and the guard is bumped.
  void reachTheRuin(Played& run) {
    followOptions(run.game, readStartOptions(std::string("gate.tbk"), ""));
    run.press(keys::Right);
    for (int i = 0; i < 20 && run.game.board.boardName != "Ruin"; ++i) run.tick();
    ASSERT_EQ(run.game.board.boardName, "Ruin");
  }

  InTempDir here;
};

TEST_F(StartAgainAfterABoard, EnterStartsItAgainWithTheHealthAndAmmoBrought) {
  Played run;
  reachTheRuin(run);
  ASSERT_EQ(run.held(), (std::vector<int>{60, 70, 9, 0, 0}));
  run.fall();
  ASSERT_EQ(run.held(), (std::vector<int>{-1, 71, 9, 710, 1}));
  run.press(keys::Enter);
  const PlayerState& player = run.game.board.player;
  EXPECT_EQ(run.game.board.boardName, "Ruin");
  EXPECT_EQ(player.x, 10);
  EXPECT_EQ(player.y, 5);
  EXPECT_EQ(run.held(), (std::vector<int>{60, 70, 9, 0, 0}));
  EXPECT_EQ(player.keys, (std::array<int16_t, 6>{0, 0, -1, 0, 0, 0})) << "the ruin's own keys";
  run.press(keys::Right);
  EXPECT_EQ(player.gems, 1) << "the gem lies there again";
  EXPECT_EQ(run.game.adventure.boardsVisited, 2);
  EXPECT_EQ(run.game.adventure.deaths, 1);
}

// The save holds the arrival, so a game taken up on the ruin still goes back to what the player
// brought onto it, not to what they held when it was kept.
TEST_F(StartAgainAfterABoard, ASaveTakenUpKeepsWhatThePlayerBrought) {
  Played run;
  reachTheRuin(run);
  run.press(keys::Right);
  const SaveReading reading = readSavedGame(savedGameText(run.game));
  ASSERT_TRUE(reading.game) << reading.reason;
  Played taken;
  continueSavedGame(taken.game, *reading.game);
  EXPECT_EQ(taken.game.arrival.board, "ruin.tbk");
  taken.press(keys::Left);
  taken.fall();
  ASSERT_EQ(taken.game.board.player.health, -1);
  taken.press(keys::Enter);
  EXPECT_EQ(taken.held(), (std::vector<int>{60, 70, 9, 0, 0}));
}

// The recording holds the Enter as a key and the board loaded again as a #board's; played back
// it goes the same way, to the same state.
TEST_F(StartAgainAfterABoard, ItsRecordingPlaysBackInStep) {
  Played run;
  GameRecorder recorder("fall.rec");
  useTape(run.game, recorder);
  reachTheRuin(run);
  run.fall();
  const int64_t enterTick = run.game.tickCount;
  run.press(keys::Enter);
  run.press(keys::Right);
  run.tick(250);
  ASSERT_TRUE(recorder.finish(run.game));
  const std::string recorded = readFile("fall.rec");
  EXPECT_NE(recorded.find("key " + std::to_string(enterTick) + " 1 0 enter\n"), std::string::npos)
      << recorded;
  EXPECT_NE(recorded.find("board " + std::to_string(enterTick) + " "), std::string::npos)
      << recorded;

  MemoryScreen replayScreen;
  GameState replayed(replayScreen);
  installObjectScheduler(replayed);
  GameReplay replay("fall.rec", {.fast = true, .endsGame = true});
  ASSERT_EQ(replay.verify(), "");
  useTape(replayed, replay);
  runGame(replayed);
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(), finalStateLine(run.game));
  // The counts and the arrival were played to the same values (the loop's own counters stand
  // where the replay ended).
  const auto kept = [](const PersistentState& s) {
    const AdventureCounts& c = s.adventure;
    return std::vector<int>{s.arrival.health,  s.arrival.ammo, c.deaths,
                            c.creaturesBeaten, c.ticksPlayed,  c.boardsVisited};
  };
  EXPECT_EQ(kept(replayed), kept(run.game));
  EXPECT_EQ(replayed.arrival.board, "ruin.tbk");
}

}  // namespace
}  // namespace tarn::test
