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
#include "persistence/state_description.h"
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
  ASSERT_EQ(good[0], "tarnwick-save 3");
  ASSERT_TRUE(good[7].starts_with("player 10 7 "));
  ASSERT_TRUE(good[21].starts_with("creatures "));
  // What version 2 added, before the last line; version 3 added the creatures past their count.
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
  // The index of the nth line (from 1) that starts so, and the refusal that names it.
  auto lineIndex = [&](const std::string& start, int nth) {
    size_t i = 0;
    for (int found = 0; i < good.size(); ++i) {
      if (good[i].starts_with(start) && ++found == nth) break;
    }
    return i;
  };
  auto lineOf = [&](const std::string& start, int nth) {
    return "the file is damaged at line " + std::to_string(lineIndex(start, nth) + 1);
  };
  // The first object's values with its pause counter, the line's last number, replaced.
  auto withIdleCount = [&](int count) {
    const std::string& line = good[lineIndex("object-values", 1)];
    return changed(lineIndex("object-values", 1),
                   line.substr(0, line.rfind(' ') + 1) + std::to_string(count));
  };
  auto repeated = [](const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
  };
  auto damagedAt = [](size_t index) {
    return "the file is damaged at line " + std::to_string(index + 1);
  };
  // The newest lines under the header of an older version, and the other way round.
  std::vector<std::string> withoutArrival = good;
  withoutArrival.erase(withoutArrival.begin() + static_cast<long>(arrival),
                       withoutArrival.end() - 1);
  const size_t past = lineIndex("creatures-past", 1);
  std::vector<std::string> withoutPast = good;
  withoutPast.erase(withoutPast.begin() + static_cast<long>(past));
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
      {"newer", "tarnwick-save 4\nfuture things\nend\n", "saved by a newer version of the game"},
      {"far newer", "tarnwick-save 99999999999999999999999\n",
       "saved by a newer version of the game"},
      {"half", text.substr(0, text.size() / 2), "the file is cut short"},
      {"no end", text.substr(0, text.size() - 4), "the file is cut short"},
      {"no last newline", text.substr(0, text.size() - 1), "the file is cut short"},
      {"header only", "tarnwick-save 2\n", "the file is cut short"},
      {"the slots past the count missing", joinedLines([&] {
         std::vector<std::string> lines = good;
         lines.erase(lines.begin() + static_cast<long>(lineIndex("creatures-past", 1)));
         return lines;
       }()),
       lineOf("creatures-past", 1)},
      {"a value past the count too many",
       changed(lineIndex("creatures-past", 1), good[lineIndex("creatures-past", 1)] + " 0"),
       lineOf("creatures-past", 1)},
      {"line after the end", text + "more\n",
       "the file is damaged at line " + std::to_string(good.size() + 1)},
      {"player off the board", changed(7, "player 99 7 300 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"player on the frame", changed(7, "player 0 7 300 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"player below the board", changed(7, "player 10 14 300 300 20 0 0 0 0 0 0 0 0"),
       "the file is damaged at line 8"},
      {"an object's pause past its end", withIdleCount(100), lineOf("object-values", 1)},
      {"a negative pause", withIdleCount(-1), lineOf("object-values", 1)},
      {"a shot past the frame", changed(lineIndex("shot ", 1), "shot 7 81 6 1"),
       lineOf("shot ", 1)},
      {"a shot below the frame", changed(lineIndex("shot ", 1), "shot 15 40 2 1"),
       lineOf("shot ", 1)},
      {"a raw DEL", changed(6, "title Bu\x7fsy"), "the file is damaged at line 7"},
      {"a raw byte of the high half", changed(6, "title Bu\xb2sy"),
       "the file is damaged at line 7"},
      {"an escape of one digit at the end", changed(6, "title Busy\\x4"),
       "the file is damaged at line 7"},
      {"a small hex digit", changed(6, "title Busy\\x4a"), "the file is damaged at line 7"},
      {"a lone backslash at the end", changed(6, "title Busy\\"), "the file is damaged at line 7"},
      {"a title one escaped byte too long",
       changed(6, "title " + repeated("\\x41", keptLimits::textLength + 1)),
       "the file is damaged at line 7"},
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
      {"version 3's lines under version 1", changed(0, "tarnwick-save 1"), damagedAt(past)},
      {"version 3's lines under version 2", changed(0, "tarnwick-save 2"), damagedAt(past)},
      {"version 3 without the arrival", joinedLines(withoutArrival), damagedAt(arrival)},
      {"version 3 without the creatures past the count", joinedLines(withoutPast), damagedAt(past)},
  };
  for (const Case& c : cases) {
    const SaveReading reading = readSavedGame(c.text);
    EXPECT_FALSE(reading.game) << c.what;
    EXPECT_EQ(reading.reason, c.reason) << c.what;
  }
  EXPECT_TRUE(readSavedGame(text).game) << "the good file itself";
  // What the game can produce is taken.
  const Case taken[] = {
      {"a player on the last cell", changed(7, "player 78 13 300 300 20 0 0 0 0 0 0 0 0"), ""},
      {"a pause at its last", withIdleCount(99), ""},
      {"a shot on the right frame", changed(lineIndex("shot ", 1), "shot 7 80 6 1"), ""},
      {"a shot on the top frame", changed(lineIndex("shot ", 1), "shot 1 40 8 1"), ""},
      {"a shot on the bottom frame", changed(lineIndex("shot ", 1), "shot 14 40 2 0"), ""},
      {"an escape at the very end", changed(6, "title Busy\\x41"), "BusyA"},
      {"the longest title, every byte escaped",
       changed(6, "title " + repeated("\\x41", keptLimits::textLength)),
       std::string(keptLimits::textLength, 'A')},
  };
  for (const Case& c : taken) {
    const SaveReading reading = readSavedGame(c.text);
    ASSERT_TRUE(reading.game) << c.what << ": " << reading.reason;
    if (!c.reason.empty()) {
      EXPECT_EQ(reading.game->board.boardName, c.reason) << c.what;
    }
  }
  // The same game as the older versions wrote it.
  std::vector<std::string> second = withoutPast;
  second[0] = "tarnwick-save 2";
  EXPECT_TRUE(readSavedGame(joinedLines(second)).game) << "the good file as version 2 wrote it";
  std::vector<std::string> first = second;
  first.erase(first.begin() + static_cast<long>(arrival) - 1, first.end() - 1);
  first[0] = "tarnwick-save 1";
  EXPECT_TRUE(readSavedGame(joinedLines(first)).game) << "the good file as version 1 wrote it";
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

// What the game can produce, the reader takes back: a shot fired right that flies onto the frame
// and ends there, kept at every tick of its flight.
TEST_F(SavedGameTest, AShotThatReachesTheFrameIsKeptAtEveryTick) {
  BoardPlan plan;
  plan.startX = 60;
  plan.startY = 7;
  plan.ammo = 5;
  plan.writeTo("frame.tbk");
  GameRun run;
  run.open("frame.tbk");
  // A step's probe drops the keys that wait behind it, so the shot comes a few ticks later.
  run.screen.pressKey(keys::Right);
  run.tick(5);
  run.screen.pressKey(" ");
  bool onTheFrame = false;
  for (int tick = 0; tick < 300; ++tick) {
    run.tick(1);
    onTheFrame = onTheFrame || run.game.board.shots[1].column == boardWidth + 2;
    const SaveReading reading = readSavedGame(savedGameText(run.game));
    ASSERT_TRUE(reading.game) << "tick " << tick << ": " << reading.reason;
  }
  EXPECT_TRUE(onTheFrame);
  EXPECT_EQ(run.game.board.shotsInFlight, 0);
  // As the player would: kept on Exit, taken up by the next start, played on.
  writeFile("save.tws", savedGameText(run.game));
  const StartOptions options = readStartOptions("frame.tbk", "save.tws");
  ASSERT_TRUE(options.saved) << options.refusal;
  GameRun resumed;
  followOptions(resumed.game, options);
  EXPECT_EQ(resumed.game.board.shots[1].column, boardWidth + 2);
}

// A board folder far deeper than a line of a board file, whose boards a script still finds after
// the game is taken up.
TEST_F(SavedGameTest, AGameInADeepFolderGoesOnThere) {
  fs::path deep = fs::current_path();
  while (deep.native().size() < 700) deep /= "a-folder-of-boards";
  fs::create_directories(deep);
  BoardPlan second;
  second.title = "Second";
  second.writeTo((deep / "second.tbk").string());
  BoardPlan first;
  first.objects = {{"Sender", 5, 5, 15, 0, 1, {"/i", "#board second"}}};
  first.writeTo((deep / "first.tbk").string());
  GameRun run;
  openBoardOnStart(run.game.display, run.game.settings,
                   *boardOfArgument((deep / "first.tbk").string()), run.game.boardFolder);
  run.tick(10);
  const SaveReading reading = readSavedGame(savedGameText(run.game));
  ASSERT_TRUE(reading.game) << reading.reason;
  EXPECT_EQ(reading.game->boardFolder.path, deep);
  GameRun resumed;
  continueSavedGame(resumed.game, *reading.game);
  resumed.tick(200);
  EXPECT_EQ(resumed.game.board.boardName, "Second");
}

// Every byte of a text is kept on its line in printable characters and comes back as it was,
// wherever it stands; the escaped form of the longest text is read in full.
TEST_F(SavedGameTest, TextsKeepEveryByte) {
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  const std::string texts[] = {
      everyByte,
      "ends in a control byte\x01\x1f",
      std::string("ends in DEL \x7f") + '\x7f',
      std::string(keptLimits::textLength, '\x01'),
      std::string(keptLimits::textLength, '\\'),
  };
  for (const std::string& text : texts) {
    GameRun run;
    run.game.messageText = text;
    const std::string saved = savedGameText(run.game);
    const size_t line = saved.find("message-text ");
    const std::string written = saved.substr(line, saved.find('\n', line) - line);
    EXPECT_EQ(written.find_first_not_of(
                  " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                  "abcdefghijklmnopqrstuvwxyz{|}~"),
              std::string::npos)
        << written;
    const SaveReading reading = readSavedGame(saved);
    ASSERT_TRUE(reading.game) << reading.reason << ": " << written;
    EXPECT_EQ(reading.game->messageText, text);
  }
}

// A folder too deep for any board to be found in it is kept as the current folder, so the game
// is still kept whole.
TEST_F(SavedGameTest, AFolderTooDeepForItsBoardsIsKeptAsTheCurrentOne) {
  GameRun run;
  run.game.boardFolder.path = "/" + std::string(keptLimits::folderLength, 'd');
  const SaveReading reading = readSavedGame(savedGameText(run.game));
  ASSERT_TRUE(reading.game) << reading.reason;
  EXPECT_EQ(reading.game->boardFolder.path, fs::path());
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

// F3 in a game over draws the status panel, which shows health 0 and leaves it so: a game quit
// then is over all the same.
TEST_F(KeepingTheGame, AGameQuitAtHealthZeroKeepsNone) {
  writeFile("save.tws", "an older save");
  GameRun run;
  run.open("busy.tbk");
  run.game.board.player.health = 0;
  run.tick(20);
  ASSERT_EQ(run.game.board.player.health, -1);
  for (const std::string& key : {keys::F3, keys::F2, std::string("x")}) run.screen.pressKey(key);
  EXPECT_THROW(run.tick(1), ProgramEnd);
  ASSERT_EQ(run.game.board.player.health, 0);
  keepGame(run.game);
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
            "Cannot continue: saved by a newer version of the game; set aside as "
            "save.refused.tws; starting the adventure afresh");
  GameRun run;
  followOptions(run.game, options);
  EXPECT_EQ(run.game.board.boardName, "Busy");
  EXPECT_EQ(run.game.messageText, options.refusal);
}

// A refused save is moved out of the next game's way under a name of its own, never over an
// earlier one; the game after it keeps its own save, and the refused ones stay as they were.
TEST_F(KeepingTheGame, RefusedSavesAreSetAsideOneAfterAnother) {
  const std::string broken[] = {"tarnwick-save 1\nfolder /x\n", "not a save at all", ""};
  const std::string lines[] = {
      "Cannot continue: the file is cut short; set aside as save.refused.tws; starting the "
      "adventure afresh",
      "Cannot continue: not a saved game; set aside as save.refused-2.tws; starting the "
      "adventure afresh",
      "Cannot continue: the file is empty; set aside as save.refused-3.tws; starting the "
      "adventure afresh",
  };
  for (int i = 0; i < 3; ++i) {
    writeFile("save.tws", broken[i]);
    EXPECT_EQ(readStartOptions("busy.tbk", "save.tws").refusal, lines[i]);
    EXPECT_FALSE(fs::exists("save.tws"));
    endWith("x");
    EXPECT_EQ(readFile("save.tws"), kept);
  }
  EXPECT_EQ(readFile("save.refused.tws"), broken[0]);
  EXPECT_EQ(readFile("save.refused-2.tws"), broken[1]);
  EXPECT_EQ(readFile("save.refused-3.tws"), broken[2]);
}

// No save is nothing to set aside; a folder in the save's place is, so that the next game can
// keep its own.
TEST_F(KeepingTheGame, OnlyWhatIsThereIsSetAside) {
  EXPECT_EQ(readStartOptions("busy.tbk", "save.tws").refusal,
            "Cannot continue: there is no saved game; starting the adventure afresh");
  EXPECT_FALSE(fs::exists("save.refused.tws"));
  fs::create_directory("save.tws");
  EXPECT_EQ(readStartOptions("busy.tbk", "save.tws").refusal,
            "Cannot continue: it is not a file; set aside as save.refused.tws; starting the "
            "adventure afresh");
  EXPECT_TRUE(fs::is_directory("save.refused.tws"));
  endWith("x");
  EXPECT_EQ(readFile("save.tws"), kept);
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
