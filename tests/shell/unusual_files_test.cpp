// Files no editor writes: a line of 3 MB, a count past every table, a folder where a file
// should be. Each reads in little memory into a sound board, topic or setting.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/help_viewer.h"
#include "shell/settings.h"
#include "tests/support/heap_count.h"
#include "tests/support/huge_files.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn::test {
namespace {

// What reading such a file may hold at most: its block, and values of at most 256 characters.
constexpr size_t littleMemory = 1 << 20;

class HugeFiles : public ::testing::Test {
 protected:
  // The most the reading held at once, above what was held before it.
  template <typename Read>
  static size_t heldWhile(Read read) {
    heap::startCount();
    const size_t before = heap::liveBytes();
    read();
    return heap::peakBytes() - before;
  }

  template <typename Check>
  void loadInBothForms(const std::string& path, Check check) {
    for (Program program : {Program::Game, Program::Editor}) {
      SCOPED_TRACE(program == Program::Game ? "game" : "editor");
      auto board = std::make_unique<Board>();
      resetBoard(*board, program);
      EXPECT_LT(heldWhile([&] { loadBoard(*board, path, program); }), littleMemory);
      check(*board);
    }
  }

  TempDir dir;
};

TEST_F(HugeFiles, ATitleLineKeepsItsFirst256CharactersAndTheBoardReadsOn) {
  const std::string path = dir.file("title.tbk");
  writeHugeTitleBoard(path);
  loadInBothForms(path, [](const Board& board) {
    EXPECT_EQ(board.boardName.size(), maxValueLength);
    EXPECT_EQ(board.boardName.substr(0, 8), "Huge hhh");
    EXPECT_EQ(board.cell(3, 2).kind, TerrainKind::Solid);
    EXPECT_EQ(board.cell(3, 2).foreground, 14);
    EXPECT_EQ(board.creatureCount, 1);
    EXPECT_EQ(board.creatures[1].kind, CreatureKind::Ruffian);
    EXPECT_EQ(board.creatures[1].x, 4);
  });
}

TEST_F(HugeFiles, AScriptLineKeepsItsFirst256CharactersAndTheNextObjectReadsOn) {
  const std::string path = dir.file("script.tbk");
  writeHugeScriptBoard(path);
  loadInBothForms(path, [](const Board& board) {
    EXPECT_EQ(board.objects[1].lineCount, 3);
    EXPECT_EQ(board.scriptLines[1][1], "#give ammo 5");
    // Its first 256 characters, marked as cut, and the long line's last character.
    EXPECT_EQ(board.scriptLines[1][2].size(), maxValueLength + 2);
    EXPECT_EQ(board.scriptLines[1][2].substr(0, 4), "$xxx");
    EXPECT_EQ(board.scriptLines[1][2].substr(maxValueLength), (std::string{cutMark, 'x'}));
    EXPECT_EQ(board.scriptLines[1][3], "#end");
    EXPECT_EQ(board.objects[2].name, "second         ");
    EXPECT_EQ(board.objects[2].x, 20);
    EXPECT_EQ(board.objects[2].glyph, 2);
    EXPECT_EQ(board.scriptLines[2][1], "#end");
  });
}

// 2147483647 is no 16-bit number: the count keeps its reset value of 50, and the records are
// read from the lines that follow, as far as the file goes.
TEST_F(HugeFiles, ACreatureCountPastTheTablesReadsNoMoreThanTheTable) {
  const std::string path = dir.file("count.tbk");
  writeHugeCountBoard(path);
  loadInBothForms(path, [](const Board& board) {
    EXPECT_EQ(board.creatureCount, maxCreatures);
    EXPECT_EQ(board.creatures[1].kind, CreatureKind::Ruffian);
    EXPECT_EQ(board.creatures[1].y, 4);
    EXPECT_EQ(board.creatures[1].foreground, 12);
    for (int i = 2; i <= maxCreatures; ++i) EXPECT_EQ(board.creatures[i].kind, 0) << i;
    EXPECT_LE(board.itemCount, maxItems);
    EXPECT_LE(board.objectCount, maxObjects);
  });
}

TEST_F(HugeFiles, AHelpLineKeepsItsFirst256Characters) {
  const std::string path = dir.file("help.dat");
  writeHugeHelp(path);
  std::vector<HelpLine> topic;
  EXPECT_LT(heldWhile([&] { topic = readHelpTopic("Index", path); }), littleMemory);
  ASSERT_EQ(topic.size(), 3u);
  EXPECT_EQ(topic[0].text, "first");
  EXPECT_EQ(topic[1].text, std::string(maxValueLength, 'y'));
  EXPECT_EQ(topic[2].text, "last");
}

// The number of 60 000 digits does not convert: that setting keeps its value.
TEST_F(HugeFiles, AConfigNumberTooLongToBeANumberIsPassedOver) {
  const std::string path = dir.file("Config.dat");
  writeHugeConfig(path);
  Settings settings{7, 1, 1};
  EXPECT_LT(heldWhile([&] { readConfig(settings, path); }), littleMemory);
  EXPECT_EQ(settings.gameSpeed, 250);
  EXPECT_EQ(settings.displayMode, 1);
  EXPECT_EQ(settings.redrawType, 0);
}

// A folder read as a file reads as a missing file.
TEST(FolderForAFile, ReadsAsAMissingFile) {
  TempDir dir;
  for (const char* name : {"board.tbk", "Config.dat", "help.dat"}) {
    std::filesystem::create_directory(dir.file(name));
  }
  Board board;
  resetBoard(board, Program::Game);
  board.boardName = "kept";
  loadBoard(board, dir.file("board.tbk"), Program::Editor);
  EXPECT_EQ(board.boardName, "kept");
  Settings settings{7, 1, 1};
  readConfig(settings, dir.file("Config.dat"));
  EXPECT_EQ(settings.gameSpeed, 7);
  EXPECT_TRUE(readHelpTopic("Index", dir.file("help.dat")).empty());
}

}  // namespace
}  // namespace tarn::test
