// Saves and recordings that the game wrote before, played for real on the shipped boards and kept
// in old_files/: every one still loads, a save taken up is saved again to the same bytes and goes
// on as it did, and a recording replays in step to the end it had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/message_log.h"
#include "persistence/saved_game.h"
#include "persistence/state_comparison.h"
#include "programs/game_options/replay_check.h"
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
};

void PrintTo(const OldSave& save, std::ostream* out) {
  *out << save.file;
}

const OldSave oldSaves[] = {
    // First Steps: the hermit's words and rounds, the gem of his hut, a torch, and a shot fired
    // to the right as the game was left.
    {"hermit.tws", "First Steps", 5, 7, 101, 101, 9, 10, 1, 1, 1, 1, "Hermit", "Hermit", "",
     Direction::Right},
    // That game taken up and walked along the lake into the water: its message on show.
    {"shore.tws", "First Steps", 23, 6, 101, 101, 9, 10, 1, 1, 1, 2, "Status line", "Hermit",
     "Your way is blocked by water!", Direction::Right},
    // Ruffian Hollow opened from the command line: the scout's words, a cracked wall shot
    // through, among the ruffians.
    {"hollow.tws", "Ruffian Hollow", 22, 6, 100, 100, 4, 0, 0, 0, 0, 1, "Scout", "Scout", "",
     Direction::Right},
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

// The game is the one that the save at path holds, field for field.
void expectOrWriteGame(const std::string& path, const GameState& game) {
  if (writingAfter()) {
    writeFile(path, savedGameText(game));
    return;
  }
  const SaveReading expected = readSaveFile(path);
  ASSERT_TRUE(expected.game) << expected.reason;
  EXPECT_EQ(firstDifference(game, *expected.game), "") << "the game 300 ticks on";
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

// The first version's text as the second writes it: its own version on the first line, and
// after the creatures the line of the slots past their count, which the first did not keep (and
// whose creatures read as dead).
std::string asTheSecondVersionKeepsIt(std::string text) {
  const std::string firstLine = "tarnwick-save 1\n";
  EXPECT_TRUE(text.starts_with(firstLine));
  text.replace(0, firstLine.size(), "tarnwick-save 2\n");
  const size_t creatures = text.find("\ncreatures ") + 1;
  const int count = std::stoi(text.substr(creatures + std::string("creatures ").size()));
  std::string past = "creatures-past";
  for (int slot = count + 1; slot <= maxCreatures; ++slot) past += " 0";
  text.insert(text.find("\nitems ") + 1, past + "\n");
  return text;
}

TEST_P(OldSaves, TakenUpSaveAgainToTheSameBytes) {
  const OldSave& old = GetParam();
  const std::string text = readFile((oldFiles / old.file).string());
  const SaveReading reading = readSavedGame(text);
  ASSERT_TRUE(reading.game) << reading.reason;
  ContinuedGame continued;
  continueSavedGame(continued.game, *reading.game);
  EXPECT_EQ(savedGameText(continued.game), asTheSecondVersionKeepsIt(text));
}

// The page as the save is taken up, and the game 300 ticks on, as the version that wrote the
// file played it.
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
  expectOrWriteGame(afterFile(old, "tws"), continued.game);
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
    // The adventure's walkthrough as the first version recorded it, with the boards it crossed.
    {"walkthrough/walkthrough.rec",
     "\"Home to Tarnwick\" at 38, 5: health 77, ammo 14, score 1510, gems 1, torches 9"},
};

TEST(OldRecordings, ReplayInStepToTheirEnds) {
  for (const OldRecording& old : oldRecordings) {
    InTempDir elsewhere;
    const CheckResult result = checkRecording((oldFiles / old.file).string());
    EXPECT_EQ(result.line, old.finalLine) << old.file;
    EXPECT_EQ(result.status, 0) << old.file;
  }
}

}  // namespace
}  // namespace tarn::test
