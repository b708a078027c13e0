// Saves and recordings that the game wrote before, played for real on the shipped boards and kept
// in old_files/: every one still loads, a save taken up is saved again to the same bytes (but for
// what later versions of the format add) and goes on as it did, and a recording replays in step
// to the end it had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/message_log.h"
#include "persistence/recording_file.h"
#include "persistence/saved_game.h"
#include "programs/game_options/replay_check.h"
#include "screen/key_table.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

const fs::path oldFiles = TARNWICK_OLD_FILES;

// What the file holds, read off it by hand.
struct OldSave {
  const char* file;
  const char* title;
  int x, y, health, maxHealth, ammo, score, gems, torches;
  int shotsInFlight;
  int said;
  // Who said the newest and the oldest of it.
  const char* newestSpeaker;
  const char* oldestSpeaker;
  const char* message;
  int lastDirection;
  // Version 2's counts 300 ticks on: creatures beaten.
  int beatenAfter;
};

void PrintTo(const OldSave& save, std::ostream* out) {
  *out << save.file;
}

const OldSave oldSaves[] = {
    // First Steps: the hermit's words and rounds, the gem of his hut, a torch, and a shot fired
    // to the right as the game was left.
    {"hermit.tws", "First Steps", 5, 7, 101, 101, 9, 10, 1, 1, 1, 1, "Hermit", "Hermit", "",
     Direction::Right, 1},
    // That game taken up and walked along the lake into the water: its message on show.
    {"shore.tws", "First Steps", 23, 6, 101, 101, 9, 10, 1, 1, 1, 2, "Status line", "Hermit",
     "Your way is blocked by water!", Direction::Right, 1},
    // Ruffian Hollow opened from the command line: the scout's words, a cracked wall shot
    // through, among the ruffians.
    {"hollow.tws", "Ruffian Hollow", 22, 6, 100, 100, 4, 0, 0, 0, 0, 1, "Scout", "Scout", "",
     Direction::Right, 1},
};

// The keys of the game going on: steps, shots and a bump or two, a few ticks apart.
constexpr int ticksAfter = 300;
constexpr int speed = 500;
struct KeyAt {
  int tick;
  std::string key;
};
const std::vector<KeyAt> keysAfter = {
    {10, keys::Right}, {30, " "},       {50, keys::Up},     {80, keys::Left}, {120, keys::Down},
    {150, " "},        {200, keys::Up}, {230, keys::Right}, {260, " "},       {280, keys::Down},
};

struct ContinuedGame {
  ContinuedGame() {
    installObjectScheduler(game);
    game.settings.gameSpeed = speed;
    startGame(game);
  }
  InTempDir here;
  MemoryScreen screen;
  GameState game{screen};
};

std::string afterFile(const OldSave& save, const std::string& what) {
  return (oldFiles / (fs::path(save.file).stem().string() + ".after." + what)).string();
}

// TARNWICK_WRITE_AFTER set: the expectations of the continued games are written, not checked.
bool writingAfter() {
  const char* write = std::getenv("TARNWICK_WRITE_AFTER");
  return write != nullptr && *write != '\0';
}

void expectOrWrite(const std::string& path, const std::string& text, const std::string& what) {
  if (writingAfter()) {
    writeFile(path, text);
    return;
  }
  EXPECT_EQ(text, readFile(path)) << what;
}

// What version 2 of the format adds before the last line, for a game kept by version 1: the
// player arrived with what the save holds, on a board not known, and nothing was counted before.
std::string version2Lines(const OldSave& old, int beaten, int ticks) {
  return "arrival \narrival-values " + std::to_string(old.score) + " " +
         std::to_string(old.health) + " " + std::to_string(old.maxHealth) + " " +
         std::to_string(old.ammo) + " " + std::to_string(old.gems) + " " +
         std::to_string(old.torches) + " 0 0 0 0 0\nadventure " + std::to_string(beaten) + " 0 " +
         std::to_string(ticks) + " 0\nvisited 0\n";
}

// What version 3 adds after the creatures: the slots past their count, whose creatures a game
// kept by an older version holds as dead.
std::string version3Line(const std::string& text) {
  const size_t creatures = text.find("\ncreatures ") + 1;
  const int count = std::stoi(text.substr(creatures + std::string("creatures ").size()));
  std::string past = "creatures-past";
  for (int slot = count + 1; slot <= maxCreatures; ++slot) past += " 0";
  return past + "\n";
}

// A save of the newest version as version 1 laid it out, and the lines the later versions added:
// version 2's before the last line, version 3's after the creatures.
struct SplitSave {
  std::string asVersion1;
  std::string added;
  std::string pastTheCount;
};

SplitSave splitSave(const std::string& text) {
  const size_t header = text.find('\n');
  const size_t past = text.find("\ncreatures-past") + 1;
  const size_t pastEnd = text.find('\n', past) + 1;
  const size_t added = text.rfind("\narrival ") + 1;
  const size_t last = text.rfind("end\n");
  return {"tarnwick-save 1" + text.substr(header, past - header) +
              text.substr(pastEnd, added - pastEnd) + text.substr(last),
          text.substr(added, last - added), text.substr(past, pastEnd - past)};
}

class OldSaves : public ::testing::TestWithParam<OldSave> {};

TEST_P(OldSaves, LoadAsTheyWereWritten) {
  const OldSave& old = GetParam();
  const SaveReading reading = readSaveFile((oldFiles / old.file).string());
  ASSERT_TRUE(reading.game) << reading.reason;
  const PersistentState& saved = *reading.game;
  const PlayerState& p = saved.board.player;
  EXPECT_EQ(saved.board.boardName, old.title);
  EXPECT_EQ(std::vector<int>({p.x, p.y, p.health, p.maxHealth, p.ammo, p.score, p.gems, p.torches}),
            std::vector<int>({old.x, old.y, old.health, old.maxHealth, old.ammo, old.score,
                              old.gems, old.torches}));
  EXPECT_EQ(saved.board.shotsInFlight, old.shotsInFlight);
  EXPECT_EQ(saved.messageText, old.message);
  EXPECT_EQ(saved.lastDirection, old.lastDirection);
  EXPECT_EQ(saved.messageLog.count, old.said);
  // The log window lists the newest first, each entry under its speaker's name.
  std::vector<std::string> speakers;
  const std::vector<std::string> lines = messageLogLines(saved.messageLog);
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i].empty()) speakers.push_back(lines[i + 1]);
  }
  ASSERT_FALSE(speakers.empty());
  EXPECT_EQ(speakers.front(), std::string(old.newestSpeaker) + ":");
  EXPECT_EQ(speakers.back(), std::string(old.oldestSpeaker) + ":");
}

// The player's line of a save as it is laid out, typed over the first save's: gems before
// torches, then the five keys.
TEST(OldSave, ThePlayersLineReadsInItsOrder) {
  std::string text = readFile((oldFiles / "hermit.tws").string());
  const std::string line = "player 5 7 101 101 9 10 1 1 0 0 0 0 0\n";
  ASSERT_NE(text.find(line), std::string::npos);
  text.replace(text.find(line), line.size(), "player 12 9 80 120 7 350 3 6 -1 0 0 -1 0\n");
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  const PlayerState& p = reading.game->board.player;
  EXPECT_EQ(std::vector<int>({p.x, p.y, p.health, p.maxHealth, p.ammo, p.score, p.gems, p.torches,
                              p.keys[1], p.keys[2], p.keys[3], p.keys[4], p.keys[5]}),
            std::vector<int>({12, 9, 80, 120, 7, 350, 3, 6, -1, 0, 0, -1, 0}));
}

TEST_P(OldSaves, TakenUpSaveAgainToTheSameBytes) {
  const OldSave& old = GetParam();
  const std::string text = readFile((oldFiles / old.file).string());
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  ContinuedGame continued;
  continueSavedGame(continued.game, *reading.game);
  ASSERT_EQ(text.substr(0, 16), "tarnwick-save 1\n");
  ASSERT_EQ(text.substr(text.size() - 4), "end\n");
  std::string expected = "tarnwick-save 3" + text.substr(text.find('\n'), text.size() - 19) +
                         version2Lines(old, 0, 0) + "end\n";
  expected.insert(expected.find("\nitems ") + 1, version3Line(text));
  EXPECT_EQ(savedGameText(continued.game), expected);
}

// The page as the save is taken up, and the game 300 ticks on, as the version that wrote the
// file played it; what version 2 adds counts the ticks and the creatures beaten meanwhile.
TEST_P(OldSaves, GoOnAsTheyDid) {
  const OldSave& old = GetParam();
  const SaveReading reading = readSaveFile((oldFiles / old.file).string());
  ASSERT_TRUE(reading.game) << reading.reason;
  ContinuedGame continued;
  continueSavedGame(continued.game, *reading.game);
  expectOrWrite(afterFile(old, "page"), dumpPage(continued.screen, gamePage), "the page taken up");
  const Micros start = continued.screen.now();
  for (const KeyAt& k : keysAfter) {
    continued.screen.pressKeyAt(start + k.tick * speed * passMicros, k.key);
  }
  runTicks(continued.game, ticksAfter);
  const SplitSave after = splitSave(savedGameText(continued.game));
  expectOrWrite(afterFile(old, "tws"), after.asVersion1, "the game 300 ticks on");
  EXPECT_EQ(after.added, version2Lines(old, old.beatenAfter, ticksAfter));
  EXPECT_EQ(after.pastTheCount, version3Line(after.asVersion1));
}

INSTANTIATE_TEST_SUITE_P(OldSave, OldSaves, ::testing::ValuesIn(oldSaves), [](const auto& info) {
  return fs::path(info.param.file).stem().string();
});

// The recordings, with the boards they were played on beside them, as --replay --check plays
// them: in step to their ends.
struct OldRecording {
  const char* file;
  const char* finalLine;
};

const OldRecording oldRecordings[] = {
    {"hermit.rec", "\"First Steps\" at 5, 7: health 101, ammo 9, score 10, gems 1, torches 1"},
    {"hollow.rec", "\"Ruffian Hollow\" at 22, 6: health 100, ammo 4, score 0, gems 0, torches 0"},
    // Every key a recording holds, on First Steps: Alt+F1, F4, F6 and F9 moved the player as the
    // arrows do.
    {"every_key.rec", "\"First Steps\" at 6, 7: health 100, ammo 0, score 0, gems 0, torches 0"},
    // The letters w a s d x in both cases among the arrows, when they did nothing.
    {"letters.rec", "\"First Steps\" at 10, 7: health 100, ammo 0, score 0, gems 0, torches 0"},
    // The adventure's walkthrough as the first version recorded it, with the boards it crossed.
    {"walkthrough/walkthrough.rec",
     "\"Home to Tarnwick\" at 38, 5: health 77, ammo 14, score 1510, gems 1, torches 9"},
    // The walkthrough of the adventure's next boards as the second version recorded it: keys by
    // their names, the letters, the text windows' lengths.
    {"walkthrough-2/walkthrough.rec",
     "\"Home to Tarnwick\" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9"},
};

TEST(OldRecordings, ReplayInStepToTheirEnds) {
  for (const OldRecording& old : oldRecordings) {
    InTempDir elsewhere;
    const CheckResult result = checkRecording((oldFiles / old.file).string());
    EXPECT_EQ(result.line, old.finalLine) << old.file;
    EXPECT_EQ(result.status, 0) << old.file;
  }
}

// The keys of every_key.rec as the game read them, in the order it read them: the named ones,
// characters (controls, code page 437's upper half), and the extended keys as NUL and a scan code.
TEST(OldRecordings, EveryKeyFormReadsAsTheKeyItWas) {
  const auto scan = [](int code) { return std::string{'\0', static_cast<char>(code)}; };
  std::vector<std::string> expected = {scan(77), scan(80), scan(77), scan(72), scan(75), " ",
                                       "\r",     "\x1b",   "a",      "Z",      "1",      "~",
                                       "\t",     "\b",     "\x01",   "\x7f",   "\x82",   "\xdb"};
  for (int code : {71, 79, 73, 81, 82, 83, 76, 15, 63, 64, 65, 66, 67, 68, 133, 134}) {
    expected.push_back(scan(code));
  }
  for (int code = 104; code <= 113; ++code) expected.push_back(scan(code));
  for (int code : {104, 109, 109, 112, 107}) expected.push_back(scan(code));
  expected.push_back(" ");
  RecordingReader reader((oldFiles / "every_key.rec").string());
  RecordingStart start;
  ASSERT_TRUE(reader.readStart(start)) << reader.error();
  std::vector<std::string> read;
  for (RecordedEvent event; reader.next(event);) {
    if (event.kind == RecordedEvent::Kind::Key) read.push_back(keyForm(event.key));
  }
  EXPECT_EQ(reader.error(), "");
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace tarn::test
