// The walkthrough kept with the tests, played back on the in-memory screen with one thing
// changed at a time: a board's byte, a recorded key, a state line, a file gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_menu.h"
#include "game/game_state.h"
#include "persistence/game_recorder.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "screen/text_screen.h"
#include "scripts/object_scripts.h"
#include "shell/file_picker.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// The adventure's boards in the current folder, the recording in a folder of its own.
class Replaying : public ::testing::Test {
 protected:
  Replaying() {
    for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
      fs::copy_file(entry.path(), entry.path().filename());
    }
    fs::create_directory("records");
    fs::copy_file(TARNWICK_WALKTHROUGH, recording);
  }

  // The line --check prints: the problem that refuses the recording, where it went out of step,
  // or the final state.
  std::string check() {
    MemoryScreen screen;
    GameState game(screen);
    installObjectScheduler(game);
    GameReplay replay(recording, {.fast = true, .endsGame = true});
    const std::string problem = replay.verify();
    if (!problem.empty()) return problem;
    useTape(game, replay);
    runGame(game);
    return replay.outOfStep().empty() ? replay.finalLine() : replay.outOfStep();
  }

  // Replaces the first occurrence of a text in a file.
  static void change(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    text.replace(at, from.size(), to);
    writeFile(path, text);
  }

  InTempDir here;
  const std::string recording = "records/walkthrough.rec";
};

TEST_F(Replaying, TheWalkthroughEndsInStepInTheMayorsWindow) {
  EXPECT_EQ(check(),
            "\"Home to Tarnwick\" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9");
}

// The replay, and what the box showed each time a window stood.
class WatchedReplay final : public GameReplay {
 public:
  WatchedReplay(std::string path, ReplayMode mode, const MemoryScreen& screen)
      : GameReplay(std::move(path), mode), screen_(screen) {}
  bool closesWindow(GameState& game) override {
    std::vector<std::string> rows;
    for (int row = 5; row <= 19; ++row) {
      std::string text = rowText(screen_, gamePage, row, 11, 70);
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    windows.push_back(rows);
    return GameReplay::closesWindow(game);
  }
  std::vector<std::vector<std::string>> windows;

 private:
  const MemoryScreen& screen_;
};

// Played back to its end, the walkthrough shows the mayor's #win: the summary of the adventure
// with its final score, among the best scores of the game folder. The score is the route's 5
// gems and 29 creatures; the time, the 5711 ticks of play before the window at 100 a second. A
// game played back keeps no score.
TEST_F(Replaying, ToItsEndShowsTheSummaryWithTheFinalScoreAndTheBestScores) {
  const std::string best =
      "tarnwick-scores 1\nscore 3100 2026-12-24\nscore 2000 2026-12-31\nscore 900 "
      "2027-01-01\nend\n";
  writeFile("scores.dat", best);
  MemoryScreen screen;
  GameState game(screen);
  game.scoreDate = "2027-01-04";
  installObjectScheduler(game);
  WatchedReplay replay(recording, {.fast = true, .endsGame = true}, screen);
  ASSERT_EQ(replay.verify(), "");
  useTape(game, replay);
  runGame(game);
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(),
            "\"Home to Tarnwick\" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9");
  ASSERT_FALSE(replay.windows.empty());
  EXPECT_EQ(replay.windows.back(),
            (std::vector<std::string>{
                "THE ADVENTURE IS OVER: WELL DONE!", "Score              2950",
                "Gems found         5 of 49", "Creatures beaten   29", "Boards visited     8 of 8",
                "Time played        57 s", "Deaths             0",
                "Best scores of this adventure:", " 1.   3100  2026-12-24",
                " 2.   2950  2027-01-04  this game", " 3.   2000  2026-12-31",
                " 4.    900  2027-01-01", " 5.", "A recording played back: its score is not kept.",
                "Enter closes. Your next game starts the adventure afresh."}));
  EXPECT_EQ(readFile("scores.dat"), best);
}

struct ChangeCase {
  std::string name;
  std::string file;  // "" for the recording
  std::string from, to;
  std::string line;  // what the check says
  friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class AChange : public Replaying, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AChange, IsFoundAndNamed) {
  const ChangeCase& c = GetParam();
  change(c.file.empty() ? recording : c.file, c.from, c.to);
  EXPECT_EQ(check(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Replaying, AChange,
    ::testing::Values(
        // The title of the start board: its first letter in lower case.
        ChangeCase{"StartBoardByte", "start.tbk", "First Steps", "first Steps",
                   "start.tbk changed since this recording"},
        // A board only a #board loads, near the end.
        ChangeCase{"SentBoardByte", "home.tbk", "Home to Tarnwick", "Home to TarnwicK",
                   "home.tbk changed since this recording"},
        // The step onto the bridge before the first state line left instead of right, back to
        // the column it came from: two columns short.
        ChangeCase{"OneKey", "", "key 77 1 0 right", "key 77 1 0 left",
                   "out of step at tick 100: x is 22, the recording has 24"},
        // The generator as the state line of tick 100 has it: the last field is checked too.
        ChangeCase{"Generator", "", "shots=3a8aa3d2b9a4c557 random=3bc0086288ba4232\nkey",
                   "shots=3a8aa3d2b9a4c557 random=3bc0086288ba4233\nkey",
                   "out of step at tick 100: the random differ"},
        // A key of a read that tick 99 never makes: it did not happen, and the state line after
        // it says so.
        ChangeCase{"AKeyThatDidNotHappen", "", "\nstate 100 ", "\nkey 99 99 0 up\nstate 100 ",
                   "out of step at tick 100: the key of tick 99 did not happen"},
        // The player's health as the state line of tick 200 has it (the bridge's guard shot).
        ChangeCase{"StateLine", "", "x=41 y=7 health=100", "x=41 y=7 health=90",
                   "out of step at tick 200: health is 100, the recording has 90"},
        // The Enter that closes the hermit's window recorded for a later read: the window
        // waits for a key that the recording does not press.
        ChangeCase{"WindowKey", "", "key 25 2 590000 enter", "key 25 3 590000 enter",
                   "out of step at tick 25: the game waits for a key that the recording does "
                   "not press"},
        // The help opened by a recorded F1 that no recorded key closes: the verdict given in
        // the help ends the check there.
        ChangeCase{"HelpLeftOpen", "", "key 12 1 0 right\n", "key 12 1 0 right\nfkey 13 0 wait 1\n",
                   "out of step at tick 13: the game waits for a key that the recording does "
                   "not press"},
        // The same Enter on the tick before, where the step's probe drops it.
        ChangeCase{"WindowKeyEarlier", "", "key 25 2 590000 enter", "key 24 2 590000 enter",
                   "out of step at tick 25: the game waits for a key that the recording does "
                   "not press"}),
    [](const auto& info) { return info.param.name; });

// Played at its pace on a screen, as --replay does: in step to its end, where the player takes
// over; a key pressed before it hands the game to the player at once.
// The status line says so at each turn.
class ReplayingOnAScreen : public Replaying {
 protected:
  ReplayingOnAScreen() {
    installObjectScheduler(game);
    useTape(game, replay);
    startGame(game);
  }
  MemoryScreen screen;
  GameState game{screen};
  GameReplay replay{recording, {.fast = false, .endsGame = false}};
};

TEST_F(ReplayingOnAScreen, SaysThatARecordingPlays) {
  runTicks(game, 1);
  EXPECT_EQ(game.messageText, "A recording plays: any key and you play on");
  EXPECT_TRUE(replay.playing());
}

TEST_F(ReplayingOnAScreen, KeepsInStepToItsEndAndLeavesThePlayerThere) {
  while (replay.playing() && game.tickCount < 10'000) runTicks(game, 1);
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(),
            "\"Home to Tarnwick\" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9");
  EXPECT_EQ(game.messageText, "The recording ends here: play on");
  screen.pressKey(keys::Down);
  runTicks(game, 3);
  EXPECT_EQ(game.board.player.y, 6);
}

TEST_F(ReplayingOnAScreen, AKeyHandsTheGameToThePlayer) {
  // The menu's Open of First Steps plays before the first tick; the recording's first key on the
  // board is Right on tick 3, and four more follow it.
  runTicks(game, 1);
  ASSERT_EQ(game.board.boardName, "First Steps");
  screen.pressKey(keys::Right);
  runTicks(game, 300);
  EXPECT_FALSE(replay.playing());
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(), "");
  EXPECT_EQ(game.board.boardName, "First Steps");
  EXPECT_EQ(game.messageText, "You play on from the recording");
  EXPECT_EQ(game.board.player.x, 5);
  EXPECT_EQ(game.board.player.y, 7);
}

// A game recorded on the in-memory screen: the hut, whose hermit talks when touched, opened
// with F2 O as the menu does; the recording replayed on a screen of its own.
class Recording : public ::testing::Test {
 protected:
  Recording() {
    BoardPlan plan;
    plan.title = "Hut";
    plan.startX = 2;
    plan.objects = {{"Hermit", 3, 1, 15, 0, 1, {"#end", ";touch", "$Hello there.", "#end"}}};
    plan.writeTo("hut.tbk");
    installObjectScheduler(game);
    useTape(game, recorder);
    startGame(game);
  }

  // F2 O and Down to hut.tbk in the picker, then Enter, then the keys.
  void openTheHutThen(std::vector<std::string> then) {
    const std::vector<PickerEntry> entries = listDirectory(".");
    std::vector<std::string> presses = {keys::F2, "o"};
    for (size_t i = 0; i < entries.size() && entries[i].name != "hut.tbk"; ++i) {
      presses.push_back(keys::Down);
    }
    presses.push_back(keys::Enter);
    presses.insert(presses.end(), then.begin(), then.end());
    for (const std::string& key : presses) screen.pressKey(key);
  }

  // Runs ticks until the game waits for a key it was not given; returns the tick it waits on.
  int64_t playUntilOutOfKeys() {
    int64_t waitingTick = -1;
    try {
      for (;;) {
        waitingTick = game.tickCount;
        runTicks(game, 1);
      }
    } catch (const OutOfKeys&) {
    }
    return waitingTick;
  }

  // The check's line of the recording, with the settings the replay ended with.
  std::string replayed(Settings* settings = nullptr) {
    MemoryScreen replayScreen;
    GameState again(replayScreen);
    installObjectScheduler(again);
    GameReplay replay("hut.rec", {.fast = true, .endsGame = true});
    const std::string problem = replay.verify();
    if (!problem.empty()) return problem;
    useTape(again, replay);
    runGame(again);
    if (settings) *settings = again.settings;
    return replay.outOfStep().empty() ? replay.finalLine() : replay.outOfStep();
  }

  InTempDir here;
  MemoryScreen screen;
  GameState game{screen};
  GameRecorder recorder{"hut.rec"};
};

// A game that ends while a text window waits (a signal, a closed terminal): the tick it was in
// is left out of the recording, which ends on the state before that tick and replays to it.
TEST_F(Recording, EndedInATextWindowReplaysToTheTickBefore) {
  openTheHutThen({keys::Right});
  const int64_t windowTick = playUntilOutOfKeys();
  ASSERT_TRUE(recorder.finish(game));
  const std::string text = readFile("hut.rec");
  EXPECT_NE(text.find("\nend " + std::to_string(windowTick) + " title="), std::string::npos)
      << text;
  EXPECT_EQ(text.find("window"), std::string::npos) << text;
  EXPECT_NE(text.find(" hut.tbk\n"), std::string::npos) << text;
  EXPECT_EQ(replayed(), "\"Hut\" at 2, 1: health 100, ammo 0, score 0, gems 0, torches 0");
}

// The settings screen and F4 are recorded as the settings they left, and the replay takes them
// without the screen: the speed typed, then the other display mode. The keys wait before the
// first tick, so the menu and F4 are served in the wait for it.
TEST_F(Recording, SettingsAreRecordedAsTheValuesTheyLeft) {
  openTheHutThen({keys::F2, "s", "s", "7", "5", "0", keys::Enter, keys::Enter, keys::F4});
  while (screen.scriptedKeysLeft() > 0 && game.tickCount < 1000) runTicks(game, 1);
  runTicks(game, 10);
  ASSERT_TRUE(recorder.finish(game));
  const std::string text = readFile("hut.rec");
  EXPECT_NE(text.find("\nchanged 0 750 0 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nchanged 0 750 1 0\n"), std::string::npos) << text;
  Settings settings;
  EXPECT_EQ(replayed(&settings), "\"Hut\" at 2, 1: health 100, ammo 0, score 0, gems 0, torches 0");
  EXPECT_EQ(settings, (Settings{750, 1, 0}));
}

// The recording is opened once: what was checked is what plays, though another file is put in
// its place between the two.
TEST_F(Replaying, PlaysTheFileItCheckedWhateverItsNameLeadsToThen) {
  MemoryScreen screen;
  GameState game(screen);
  installObjectScheduler(game);
  GameReplay replay(recording, {.fast = true, .endsGame = true});
  ASSERT_EQ(replay.verify(), "");
  std::string other = readFile(recording);
  other.replace(other.find("key 77 1 0 right"), 16, "key 77 1 0 left");
  writeFile("records/other.rec", other);
  fs::rename("records/other.rec", recording);
  useTape(game, replay);
  runGame(game);
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(),
            "\"Home to Tarnwick\" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9");
}

// The letters of today's game: w a s d walk and X's window stands as long as it stood; the
// recording keeps the keys as they were pressed, the window's Enter among them, and replays in
// step.
TEST_F(Recording, TheLettersAndTheDescriptionReplayInStep) {
  openTheHutThen({});
  Micros when = screen.now();
  for (const std::string& key : std::vector<std::string>{"s", "x", keys::Enter, "d", "D", "w"}) {
    screen.pressKeyAt(when += 100 * passMicros, key);
  }
  while (screen.now() < when + 100 * passMicros) runTicks(game, 1);
  ASSERT_EQ(screen.scriptedKeysLeft(), 0u);
  ASSERT_TRUE(recorder.finish(game));
  const std::string text = readFile("hut.rec");
  EXPECT_EQ(text.substr(0, 21), "tarnwick recording 3\n");
  const size_t described = text.find(" x78\nkey ");
  EXPECT_NE(described, std::string::npos) << text;
  EXPECT_EQ(replayed(), "\"Hut\" at 4, 1: health 100, ammo 0, score 0, gems 0, torches 0");
}

// The colour letters are the one who watches a replay: the recording's settings do not switch
// them off, as they change nothing of the game.
TEST_F(Recording, AReplayKeepsTheColourLettersOfItsPlayer) {
  openTheHutThen({keys::F2, "s", "s", "7", "5", "0", keys::Enter, keys::Enter});
  while (screen.scriptedKeysLeft() > 0 && game.tickCount < 1000) runTicks(game, 1);
  runTicks(game, 10);
  ASSERT_TRUE(recorder.finish(game));
  writeFile("Config.dat", " 0  0  0 \r\n 1 \r\n");
  Settings settings;
  EXPECT_EQ(replayed(&settings), "\"Hut\" at 2, 1: health 100, ammo 0, score 0, gems 0, torches 0");
  EXPECT_EQ(settings, (Settings{750, 0, 0, 1}));
}

TEST_F(Replaying, ABoardThatIsGoneIsNamed) {
  fs::remove("wood.tbk");
  EXPECT_EQ(check(), "cannot read wood.tbk of this recording");
}

// Boards beside the recording come first: a copy there, changed, is refused although the
// current folder's is as recorded.
TEST_F(Replaying, BoardsBesideTheRecordingComeFirst) {
  fs::copy_file("mill.tbk", "records/mill.tbk");
  change("records/mill.tbk", "The Old Mill", "The Old Mull");
  EXPECT_EQ(check(), "mill.tbk changed since this recording");
}

}  // namespace
}  // namespace tarn::test
