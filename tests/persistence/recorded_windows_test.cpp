// Every window the game opens takes its keys through the recording: the message log, the help,
// a text window, the menu, its picker and settings, each replays in step and at the pace it
// was played; a game over records in a few lines however long it lasts; an Open the game refuses
// is recorded as refused and replays so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_menu.h"
#include "game/game_over.h"
#include "persistence/game_recorder.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "persistence/saved_game.h"
#include "persistence/start_options.h"
#include "programs/game_options/replay_check.h"
#include "scripts/object_scripts.h"
#include "shell/file_picker.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

constexpr int speed = 500;
constexpr Micros tickLength = speed * passMicros;

// The hut, whose hermit talks when touched, opened with F2 O and the picker; the game recorded,
// each key a number of ticks after the one before.
class RecordedGame : public ::testing::Test {
 protected:
  RecordedGame() {
    BoardPlan plan;
    plan.title = "Hut";
    plan.startX = 2;
    plan.ammo = 3;
    plan.objects = {
        {"Hermit", 3, 1, 15, 0, 1, {"#end", ";touch", "$Hello there.", "$And welcome.", "#end"}}};
    plan.writeTo("hut.tbk");
    installObjectScheduler(game);
    useTape(game, recorder);
    game.settings.gameSpeed = speed;
    startGame(game);
  }

  // The keys, each `ticks` ticks after the one before (0: at once, as a typist presses them).
  struct Press {
    std::string key;
    int ticks = 3;
  };
  void press(const std::vector<Press>& presses) {
    Micros when = screen.now();
    for (const Press& p : presses) screen.pressKeyAt(when += p.ticks * tickLength + 1, p.key);
  }
  // F2 O, the picker's Downs to the board and Enter.
  std::vector<Press> openingOf(const std::string& board) {
    std::vector<Press> presses = {{keys::F2, 0}, {"o", 10}};
    const std::vector<PickerEntry> entries = listDirectory(".");
    for (size_t i = 0; i < entries.size() && entries[i].name != board; ++i) {
      presses.push_back({keys::Down, 5});
    }
    presses.push_back({keys::Enter, 5});
    return presses;
  }
  // Plays until no key is left and a few ticks more, then ends the game as a signal would.
  void playAndFinish(int ticksAfter = 20) {
    while (screen.scriptedKeysLeft() > 0 && game.tickCount < 100'000) runTicks(game, 1);
    runTicks(game, ticksAfter);
    ASSERT_TRUE(recorder.finish(game));
  }
  std::string recording() const { return readFile("game.rec"); }
  // The state line of the game as it ended.
  std::string finalLine() const { return finalStateLine(game); }

  InTempDir here;
  MemoryScreen screen;
  GameState game{screen};
  GameRecorder recorder{"game.rec"};
};

// Played back on a screen of its own at the recorded pace: where it ends, in step or not, and
// how long it took on that screen's clock.
struct PlayedBack {
  std::string line;
  Micros took = 0;
  std::string page;
};

PlayedBack playedBack(const std::string& path, bool fast) {
  MemoryScreen screen;
  GameState game(screen);
  installObjectScheduler(game);
  GameReplay replay(path, {.fast = fast, .endsGame = true});
  const std::string problem = replay.verify();
  if (!problem.empty()) return {problem, 0, ""};
  useTape(game, replay);
  runGame(game);
  const std::string& line = replay.outOfStep().empty() ? replay.finalLine() : replay.outOfStep();
  return {line, screen.now(), dumpPage(screen, gamePage)};
}

// The message log, the help and its keys, F3 and F4, the hermit's window with a scroll, a
// cancelled pick, the settings: the check replays every one in step to the end.
TEST_F(RecordedGame, EveryWindowReplaysInStep) {
  std::vector<Press> presses = openingOf("hut.tbk");
  const std::vector<Press> play = {
      {keys::Right},     {keys::Up},       {keys::Down, 40}, {keys::Enter, 60}, {"l", 10},
      {keys::F3, 30},    {keys::Down, 30}, {keys::Up, 20},   {keys::Enter, 40}, {keys::F1, 10},
      {keys::Down, 20},  {keys::Enter, 5}, {keys::Esc, 30},  {keys::F3, 10},    {keys::F4, 10},
      {keys::F2, 10},    {"o", 10},        {keys::Esc, 20},  {keys::F2, 10},    {"s", 10},
      {"s", 10},         {"6", 5},         {"0", 5},         {"0", 5},          {keys::Enter, 5},
      {keys::Enter, 10}, {" ", 10},        {"l", 10},        {keys::Enter, 20}, {keys::Right, 10},
      {keys::Right, 5},  {keys::Enter, 90}};
  presses.insert(presses.end(), play.begin(), play.end());
  press(presses);
  playAndFinish();
  const std::string text = recording();
  EXPECT_EQ(text.find("\nwindow "), std::string::npos);
  EXPECT_NE(text.find(" 0 wait 1\n"), std::string::npos) << "F1 between ticks";
  EXPECT_NE(text.find(" read 3\n"), std::string::npos) << "F3 within a window's read";
  EXPECT_NE(text.find("\nopen "), std::string::npos);
  EXPECT_NE(text.find(" none\n"), std::string::npos) << "the cancelled pick";
  EXPECT_NE(text.find("\nchanged "), std::string::npos);
  EXPECT_EQ(playedBack("game.rec", true).line, finalLine());
  EXPECT_EQ(checkRecording("game.rec").line, finalLine());
}

// The windows stand as long as they stood: the log window left open 4 s, the hermit's 3 s. At
// the recorded pace the replay takes as long as the game; fast, a fraction of it.
TEST_F(RecordedGame, WindowsReplayAtTheRecordedPace) {
  std::vector<Press> presses = openingOf("hut.tbk");
  const std::vector<Press> play = {
      {"l", 10}, {keys::Enter, 400}, {keys::Right, 10}, {keys::Up, 5}, {keys::Enter, 300}};
  presses.insert(presses.end(), play.begin(), play.end());
  press(presses);
  playAndFinish();
  const Micros played = screen.now();
  const PlayedBack paced = playedBack("game.rec", false);
  EXPECT_EQ(paced.line, finalLine());
  EXPECT_GE(paced.took, played - 100'000);
  EXPECT_LE(paced.took, played + 100'000);
  const PlayedBack fast = playedBack("game.rec", true);
  EXPECT_EQ(fast.line, finalLine());
  EXPECT_LT(fast.took, played / 4);
}

// In the message log, as in a text window, neither the help nor the menu opens: F1 and Esc leave
// the window standing and waiting, F2 is not served after its Enter, and the game goes on.
TEST_F(RecordedGame, TheLogWindowTakesNoHelpNorMenu) {
  std::vector<Press> presses = openingOf("hut.tbk");
  for (const Press& p : std::vector<Press>{
           {"l", 10}, {keys::F1, 10}, {keys::Esc, 10}, {keys::F2, 10}, {keys::Enter, 50}}) {
    presses.push_back(p);
  }
  press(presses);
  // What the window shows from the moment L is read until Enter closes it.
  std::vector<std::string> shown;
  screen.presented = [&shown](const MemoryScreen& s) {
    const std::string top = rowText(s, s.visiblePage(), 5, 11, 31);
    if (top == "What people said, new" || !shown.empty()) shown.push_back(top);
  };
  while (screen.scriptedKeysLeft() > 0) runTicks(game, 1);
  screen.presented = {};
  ASSERT_FALSE(shown.empty());
  shown.pop_back();  // the picture after Enter
  for (const std::string& top : shown) EXPECT_EQ(top, "What people said, new");
  runTicks(game, 20);
  EXPECT_EQ(rowText(screen, gamePage, 18, 3, 13), "<<< Hut >>>");
  EXPECT_NE(rowText(screen, gamePage, 4, 22, 28), "X) Exit") << "no menu";
  ASSERT_TRUE(recorder.finish(game));
  EXPECT_EQ(checkRecording("game.rec").line, finalLine());
}

// Twenty seconds of game over at speed 500, a million repetitions, record in a few lines that
// still replay in step, through F3 (which shows health 0, so the tune sounds again) and an Open.
TEST_F(RecordedGame, AGameOverRecordsInAFewLines) {
  BoardPlan over;
  over.title = "Over";
  over.health = 0;
  over.writeTo("over.tbk");
  press(openingOf("over.tbk"));
  while (game.board.player.health != -1) runTicks(game, 1);
  const Micros start = screen.now();
  while (screen.now() < start + 10'000'000) runTicks(game, 1'000);
  screen.pressKey(keys::F3);
  while (screen.now() < start + 20'000'000) runTicks(game, 1'000);
  EXPECT_GT(game.tickCount, 900'000);
  press(openingOf("hut.tbk"));
  playAndFinish();
  ASSERT_EQ(game.board.boardName, "Hut");
  EXPECT_LE(recording().size(), 64u * 1024);
  EXPECT_EQ(checkRecording("game.rec").line, finalLine());
  const PlayedBack paced = playedBack("game.rec", false);
  EXPECT_EQ(paced.line, finalLine());
  EXPECT_GE(paced.took, screen.now() - 200'000);
}

// A game over that the recording says lasts for ever is passed at once: a replay's length is
// bounded by its file's.
TEST_F(RecordedGame, AGameOverOfAnyLengthReplaysAtOnce) {
  BoardPlan over;
  over.health = 0;
  over.writeTo("over.tbk");
  press(openingOf("over.tbk"));
  playAndFinish(200);
  std::string text = recording();
  const size_t end = text.rfind("\nend ");
  ASSERT_NE(text.find("\nover "), std::string::npos) << text;
  const size_t tickEnd = text.find(' ', end + 5);
  text.replace(end + 5, tickEnd - end - 5, "1000000000000");
  writeFile("long.rec", text);
  EXPECT_EQ(checkRecording("long.rec").line, finalLine());
}

// A board the game cannot read, because it is far too large: the Open resets the board, and the
// recording says so in a line of its own, which replays as refused.
TEST_F(RecordedGame, ARefusedOpenReplaysAsRefused) {
  {
    const int fd = ::open("huge.tbk", O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{5} << 20), 0);
    ::close(fd);
  }
  std::vector<Press> presses = openingOf("hut.tbk");
  const std::vector<Press> opening = openingOf("huge.tbk");
  presses.insert(presses.end(), opening.begin(), opening.end());
  presses.push_back({keys::Right, 10});
  press(presses);
  playAndFinish();
  EXPECT_EQ(game.board.boardName, "Untitled");
  EXPECT_NE(recording().find(" refused huge.tbk\n"), std::string::npos) << recording();
  // Replayed elsewhere, where no such board stands at all.
  fs::create_directory("elsewhere");
  fs::copy_file("game.rec", "elsewhere/game.rec");
  fs::copy_file("hut.tbk", "elsewhere/hut.tbk");
  fs::current_path("elsewhere");
  const CheckResult checked = checkRecording("game.rec");
  EXPECT_EQ(checked.status, 0) << checked.line;
  EXPECT_EQ(checked.line, finalLine());
}

// The game's screen is the device's: in the device's top folder (the page's game folder) the
// picker's <..> lists that folder again, as the picker's own screen has it.
TEST_F(RecordedGame, ThePickerStaysInTheDevicesTopFolder) {
  const fs::path top = fs::current_path();
  screen.setTopFolder(top.string());
  std::vector<Press> presses = {{keys::F2, 0}, {"o", 10}, {keys::Enter, 5}};
  const std::vector<Press> opening = openingOf("hut.tbk");
  presses.insert(presses.end(), opening.begin() + 2, opening.end());
  press(presses);
  playAndFinish();
  EXPECT_EQ(game.board.boardName, "Hut");
  EXPECT_EQ(fs::current_path(), top);
}

// The menu's Exit ends the game: the recording leaves the menu out, and its replay ends in step
// with the game in play.
TEST_F(RecordedGame, TheMenuThatEndedTheGameIsLeftOut) {
  std::vector<Press> presses = openingOf("hut.tbk");
  presses.push_back({keys::Down, 10});
  presses.push_back({keys::F2, 10});
  presses.push_back({"x", 20});
  press(presses);
  EXPECT_THROW(for (;;) runTicks(game, 1), ProgramEnd);
  ASSERT_TRUE(recorder.finish(game));
  const std::string text = recording();
  EXPECT_EQ(text.find(" x78\n"), std::string::npos) << text;
  EXPECT_EQ(checkRecording("game.rec").line, finalLine());
}

// A game taken up from its save is recorded from the save: the recording holds it whole, and
// its replay, here or in a folder of its own with the boards beside it, goes on from there to
// where the player left, windows and all.
TEST_F(RecordedGame, AContinuedGameIsRecordedFromItsSave) {
  std::vector<Press> presses = openingOf("hut.tbk");
  presses.push_back({keys::Down, 10});
  presses.push_back({keys::Right, 5});
  press(presses);
  playAndFinish();
  ASSERT_TRUE(keepGame(game));

  MemoryScreen screen2;
  GameState continued(screen2);
  installObjectScheduler(continued);
  GameRecorder recorder2("continued.rec");
  useTape(continued, recorder2);
  continued.settings.gameSpeed = speed;
  const StartOptions options = readStartOptions("hut.tbk", "save.tws");
  ASSERT_TRUE(options.saved) << options.refusal;
  startGame(continued);
  followOptions(continued, options);
  Micros when = screen2.now();
  for (const std::string& key : {keys::Right, std::string("l"), keys::Enter, keys::Up, keys::Up}) {
    screen2.pressKeyAt(when += 30 * tickLength, key);
  }
  while (screen2.scriptedKeysLeft() > 0) runTicks(continued, 1);
  runTicks(continued, 50);
  ASSERT_TRUE(recorder2.finish(continued));
  const std::string text = readFile("continued.rec");
  EXPECT_NE(text.find("\nsaved "), std::string::npos);
  EXPECT_NE(text.find("\nfolder .\n"), std::string::npos) << "the board folder from the start";
  EXPECT_EQ(text.find("\nopen "), std::string::npos);
  EXPECT_EQ(checkRecording("continued.rec").line, finalStateLine(continued));
  fs::create_directory("moved");
  fs::copy_file("continued.rec", "moved/continued.rec");
  fs::copy_file("hut.tbk", "moved/hut.tbk");
  fs::current_path("moved");
  EXPECT_EQ(playedBack("continued.rec", false).line, finalStateLine(continued));
}

}  // namespace
}  // namespace tarn::test
