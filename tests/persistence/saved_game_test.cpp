// Continue where you left off: the game kept in a save file goes on exactly as it would have.
#include "persistence/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure.h"
#include "game/game.h"
#include "game/game_menu.h"
#include "game/message.h"
#include "persistence/game_session.h"
#include "persistence/start_options.h"
#include "scripts/object_scripts.h"
#include "tests/game/game_fixture.h"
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
    installObjectScheduler(game);
    game.settings.gameSpeed = 3;
    startGame(game);
    seedRandom(game.random, 11);
  }
  void open(const std::string& file) {
    loadBoardOnScreen(game.display, file, false);
    game.boardFolder.path = fs::current_path();
    noteArrival(game, file);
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

namespace tarn::test {
namespace {

// A save of the busy board after a few ticks, as lines.
std::vector<std::string> savedLines() {
  busyBoard().writeTo("busy.tbk");
  GameRun run;
  run.open("busy.tbk");
  run.tick(50);
  std::vector<std::string> lines;
  std::string text = savedGameText(run.game);
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Every broken file is refused with its reason, and nothing of it is taken up.
TEST_F(SavedGameTest, RefusesBrokenFilesWithTheirReason) {
  const std::vector<std::string> good = savedLines();
  ASSERT_EQ(good[0], "tarnwick-save 2");
  ASSERT_TRUE(good[7].starts_with("player 10 7 "));
  ASSERT_TRUE(good[21].starts_with("creatures "));
  // What version 2 added, before the last line.
  const size_t arrival = good.size() - 6;
  ASSERT_EQ(good[arrival], "arrival busy.tbk");
  ASSERT_EQ(good[arrival + 1], "arrival-values 0 300 300 20 0 0 0 0 0 0 0");
  ASSERT_EQ(good[arrival + 2], "adventure 0 0 50 0");
  ASSERT_EQ(good[arrival + 3], "visited 1");
  ASSERT_EQ(good[arrival + 4], "visited-board busy.tbk");
  ASSERT_EQ(good.back(), "end");
  const std::string text = joinedLines(good);
  auto changed = [&](size_t index, const std::string& line) {
    std::vector<std::string> lines = good;
    lines[index] = line;
    return joinedLines(lines);
  };
  auto damagedAt = [](size_t index) {
    return "the file is damaged at line " + std::to_string(index + 1);
  };
  // The lines of version 2 under the header of version 1, and the other way round.
  std::vector<std::string> withoutArrival = good;
  withoutArrival.erase(withoutArrival.begin() + static_cast<long>(arrival),
                       withoutArrival.end() - 1);
  struct Case {
    std::string what;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"foreign", "hello\n", "not a saved game"},
      {"a board file", readFile("busy.tbk"), "not a saved game"},
      {"version 0", "tarnwick-save 0\nend\n", "not a saved game"},
      {"version -1", "tarnwick-save -1\nend\n", "not a saved game"},
      {"version word", "tarnwick-save one\nend\n", "not a saved game"},
      {"no version", "tarnwick-save\nend\n", "not a saved game"},
      {"newer", "tarnwick-save 3\nfuture things\nend\n", "saved by a newer version of the game"},
      {"far newer", "tarnwick-save 99999999999999999999999\n",
       "saved by a newer version of the game"},
      {"half", text.substr(0, text.size() / 2), "the file is cut short"},
      {"no end", text.substr(0, text.size() - 4), "the file is cut short"},
      {"no last newline", text.substr(0, text.size() - 1), "the file is cut short"},
      {"header only", "tarnwick-save 2\n", "the file is cut short"},
      {"line after the end", text + "more\n",
       "the file is damaged at line " + std::to_string(good.size() + 1)},
      {"player off the board", changed(7, "player 99 7 300 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"a number too large", changed(7, "player 10 7 40000 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"a value missing", changed(7, "player 10 7 300 300 20 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"a value too many", changed(7, "player 10 7 300 300 20 0 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"a word for a number", changed(7, "player 10 7 lots 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"two blanks", changed(7, "player 10  7 300 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"records swapped", changed(7, good[6]), "the file is damaged at line 8"},
      {"too many creatures", changed(21, "creatures 51"), "the file is damaged at line 22"},
      {"negative creatures", changed(21, "creatures -1"), "the file is damaged at line 22"},
      {"a control character", changed(6, "title Bu\x1b[2Jsy"), "the file is damaged at line 7"},
      {"a broken escape", changed(6, "title Bu\\qsy"), "the file is damaged at line 7"},
      {"a short escape", changed(6, "title Busy\\x4"), "the file is damaged at line 7"},
      {"a title too long", changed(6, "title " + std::string(513, 'T')),
       "the file is damaged at line 7"},
      {"one random number", changed(2, "random 12345"), "the file is damaged at line 3"},
      {"three random numbers", changed(2, "random 1 3 5"), "the file is damaged at line 3"},
      {"an even increment", changed(2, "random 5 4"), "the file is damaged at line 3"},
      {"a random number of 65 bits", changed(2, "random 18446744073709551616 1"),
       "the file is damaged at line 3"},
      {"a signed random number", changed(2, "random -5 1"), "the file is damaged at line 3"},
      {"random words", changed(2, "random seven"), "the file is damaged at line 3"},
      {"a CR LF file", std::string("tarnwick-save 2\r\n") + text.substr(good[0].size() + 1),
       "not a saved game"},
      {"arrival values a key short",
       changed(arrival + 1, "arrival-values 0 300 300 20 0 0 0 0 0 0"), damagedAt(arrival + 1)},
      {"negative ticks", changed(arrival + 2, "adventure 0 0 -1 0"), damagedAt(arrival + 2)},
      {"ticks past 31 bits", changed(arrival + 2, "adventure 0 0 2147483648 0"),
       damagedAt(arrival + 2)},
      {"negative deaths", changed(arrival + 2, "adventure 0 -1 50 0"), damagedAt(arrival + 2)},
      {"finished twice over", changed(arrival + 2, "adventure 0 0 50 2"), damagedAt(arrival + 2)},
      {"more boards visited than kept", changed(arrival + 3, "visited 33"), damagedAt(arrival + 3)},
      {"a visited board missing", changed(arrival + 3, "visited 2"), damagedAt(good.size() - 1)},
      {"version 2's lines under version 1", changed(0, "tarnwick-save 1"), damagedAt(arrival)},
      {"version 2 without them", joinedLines(withoutArrival), damagedAt(arrival)},
  };
  for (const Case& c : cases) {
    const SaveReading reading = readSavedGame(c.text);
    EXPECT_FALSE(reading.game) << c.what;
    EXPECT_EQ(reading.reason, c.reason) << c.what;
  }
  EXPECT_TRUE(readSavedGame(text).game) << "the good file itself";
  std::vector<std::string> older = withoutArrival;
  older[0] = "tarnwick-save 1";
  EXPECT_TRUE(readSavedGame(joinedLines(older)).game) << "the good file as version 1 wrote it";
  EXPECT_EQ(refusalLine("the file is cut short"),
            "Cannot continue: the file is cut short; starting the adventure afresh");
}

// The longest texts the game makes: a board's title, an object's name and script lines as long
// as a file keeps them, and a message that adds words to the longest name a script can give.
TEST_F(SavedGameTest, KeepsTheLongestTextsTheGameMakes) {
  const std::string name(256 - 7, 'n');
  BoardPlan plan;
  plan.title = std::string(256, 'T');
  plan.objects = {{std::string(15, 'O'),
                   5,
                   5,
                   15,
                   0,
                   1,
                   {"#board " + name, "$" + std::string(255, 's'), "#end"}}};
  plan.writeTo("long.tbk");
  GameRun run;
  run.open("long.tbk");
  pressKeys(run.screen);
  run.tick(5);
  ASSERT_EQ(run.game.messageText, "Board not found: " + name);
  const std::string text = savedGameText(run.game);
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  EXPECT_EQ(reading.game->messageText, run.game.messageText);
  EXPECT_EQ(reading.game->board.boardName, run.game.board.boardName);
}

TEST_F(SavedGameTest, RefusesWhatIsNoFileToRead) {
  fs::create_directory("folder.tws");
  ASSERT_EQ(mkfifo("pipe.tws", 0644), 0);
  writeFile("huge.tws", std::string(maxSavedGameSize + 1, 'x'));
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {"missing.tws", "there is no saved game"},
      {"folder.tws", "it is not a file"},
      {"pipe.tws", "it is not a file"},
      {"huge.tws", "the file is too large"},
  };
  for (const Case& c : cases) EXPECT_EQ(readSaveFile(c.path).reason, c.reason) << c.path;
}

// What each way of ending leaves in the game folder.
class KeepingTheGame : public SavedGameTest {
 protected:
  // Runs the game until the menu key ends it, after a board was opened or not.
  void endWith(const std::string& menuKey, bool openBoard = true, int health = 300) {
    GameRun run;
    if (openBoard) run.open("busy.tbk");
    run.game.board.player.health = static_cast<int16_t>(health);
    run.tick(20);
    kept = savedGameText(run.game);
    run.screen.pressKey(keys::F2);
    run.screen.pressKey(menuKey);
    try {
      for (;;) run.tick(1);
    } catch (const ProgramEnd&) {
      keepGame(run.game);
    }
  }
  std::string kept;
};

TEST_F(KeepingTheGame, ExitKeepsTheGameAndResumeTakesItUp) {
  endWith("x");
  ASSERT_TRUE(fs::exists("save.tws"));
  EXPECT_EQ(readFile("save.tws"), kept);
  const StartOptions options = readStartOptions(std::nullopt, "save.tws");
  ASSERT_TRUE(options.saved) << options.refusal;
  GameRun resumed;
  followOptions(resumed.game, options);
  EXPECT_EQ(savedGameText(resumed.game), kept);
}

TEST_F(KeepingTheGame, AGameThatIsOverKeepsNone) {
  writeFile("save.tws", "an older save");
  endWith("x", true, 0);
  EXPECT_FALSE(fs::exists("save.tws"));
}

// The launcher continues the game after the editor, so the editor's hand-over keeps it too.
TEST_F(KeepingTheGame, TheEditorKeepsTheGameAndAnEmptyBoardLeavesTheSave) {
  writeFile("save.tws", "an older save");
  endWith("e");
  EXPECT_EQ(readFile("save.tws"), kept);
  writeFile("save.tws", "an older save");
  endWith("x", false);
  EXPECT_EQ(readFile("save.tws"), "an older save");
}

// A save that is refused: the line says why, and the board named beside it opens.
TEST_F(KeepingTheGame, ARefusedSaveStartsTheNamedBoard) {
  writeFile("save.tws", "tarnwick-save 9\n");
  const StartOptions options = readStartOptions("busy.tbk", "save.tws");
  EXPECT_FALSE(options.saved);
  EXPECT_EQ(options.refusal,
            "Cannot continue: saved by a newer version of the game; starting the adventure "
            "afresh");
  GameRun run;
  followOptions(run.game, options);
  EXPECT_EQ(run.game.board.boardName, "Busy");
  EXPECT_EQ(run.game.messageText, options.refusal);
}

}  // namespace
}  // namespace tarn::test

namespace tarn::test {
namespace {

// A game played back from a recording is not the player's: it leaves their save alone.
struct PlayingBack : GameTape {
  bool playsBack() const override { return true; }
};

TEST_F(KeepingTheGame, AGamePlayedBackKeepsNone) {
  for (const bool played : {false, true}) {
    std::error_code ignored;
    fs::remove("save.tws", ignored);
    MemoryScreen screen;
    GameState game(screen);
    PlayingBack tape;
    if (played) useTape(game, tape);
    int ticks = 0;
    const TestTurns endingTurns([&ticks](GameState&) {
      if (++ticks == 30) throw ProgramEnd{};
    });
    game.objectScheduler = &endingTurns;
    runGame(game, readStartOptions("busy.tbk", ""));
    EXPECT_EQ(fs::exists("save.tws"), !played) << (played ? "played back" : "played");
  }
}

}  // namespace
}  // namespace tarn::test
