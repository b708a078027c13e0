// Opening a board by name as the menu's Open does, and the folder an Open leaves on record.
#include "shell/board_opening.h"

#include <gtest/gtest.h>

#include "game/game_menu.h"
#include "shell_fixture.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

void writeBoard(const std::string& path, const std::string& title) {
  BoardPlan plan;
  plan.title = title;
  plan.writeTo(path);
}

// Only plain names of regular board files of the folder itself are found, whatever lies around.
TEST(BoardFileInFolder, FindsOnlyBoardFilesOfTheFolderItself) {
  const TempDir dir;
  const fs::path folder = dir.path() / "boards";
  fs::create_directories(folder / "sub");
  fs::create_directories(folder / "dir.tbk");
  for (const char* name : {"boards/a.tbk", "boards/b.tmk", "boards/c.TBK", "boards/notes.txt",
                           "boards/sub/inner.tbk", "outside.tbk", "boards/...tbk"}) {
    writeFile(dir.file(name), "x");
  }
  struct Case {
    std::string name;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"a", "a.tbk"},
      {"a.tbk", "a.tbk"},
      {"b.tmk", "b.tmk"},
      {"c.TBK", "c.TBK"},
      {"A", std::nullopt},  // names are taken as written
      {"b", std::nullopt},
      {"notes.txt", std::nullopt},
      {"notes", std::nullopt},
      {"missing", std::nullopt},
      {"sub/inner.tbk", std::nullopt},
      {"sub/inner", std::nullopt},
      {"./a.tbk", std::nullopt},
      {"../outside", std::nullopt},
      {"../outside.tbk", std::nullopt},
      {(dir.path() / "outside.tbk").string(), std::nullopt},
      {"..", std::nullopt},
      {".", std::nullopt},
      {"dir.tbk", std::nullopt},
      {"dir", std::nullopt},
      {"", std::nullopt},
      {std::string("a.tbk\0.x", 8), std::nullopt},
      {std::string("a\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = boardFileInFolder(folder, c.name);
    const std::optional<std::string> file =
        found ? std::optional(found->lexically_relative(folder).string()) : std::nullopt;
    EXPECT_EQ(file, c.file) << c.name;
  }
}

class OpenedFolderTest : public ShellTest {
 protected:
  OpenedFolderTest() {
    fs::create_directories("levels");
    writeBoard("top.tbk", "Top");
    writeBoard("notes.tik", "Never loaded");
    writeBoard("levels/deep.tbk", "Deep");
  }

  void open(std::initializer_list<std::string> keys) {
    pressKey("o");
    for (const std::string& key : keys) pressKey(key);
    onF2(display, settings, {}, &opened);
  }

  InTempDir here;
  BoardFolder opened;
};

// Root: <..> <.> <levels> notes.tik top.tbk; levels: <..> <.> deep.tbk.
TEST_F(OpenedFolderTest, AnOpenRecordsTheFolderItLoadedFrom) {
  const fs::path top = fs::current_path();
  open({keys::Down, keys::Down, keys::Enter, keys::Down, keys::Down, keys::Enter});
  ASSERT_EQ(board.boardName, "Deep");
  EXPECT_EQ(opened.path, top / "levels");

  // Walking out and cancelling, or picking a file Open does not load, keeps the record.
  open({keys::Enter, keys::Esc});
  EXPECT_EQ(fs::current_path(), top);
  EXPECT_EQ(opened.path, top / "levels");
  open({keys::Down, keys::Down, keys::Down, keys::Enter});
  EXPECT_EQ(board.boardName, "Deep");
  EXPECT_EQ(opened.path, top / "levels");

  open({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
  EXPECT_EQ(board.boardName, "Top");
  EXPECT_EQ(opened.path, top);
}

TEST_F(OpenedFolderTest, LoadingByNameFollowsOpensRules) {
  settings.redrawType = 0;
  screen.setColour(7, 1);
  const std::string before = board.boardName;
  EXPECT_FALSE(loadBoardAsOpened(display, settings, "notes.tik"));
  EXPECT_EQ(board.boardName, before);
  EXPECT_EQ(screen.foreground(), 14) << "a name with an extension turns the colour yellow on black";
  EXPECT_EQ(screen.background(), 0);

  EXPECT_TRUE(loadBoardAsOpened(display, settings, "deep", "levels"));
  EXPECT_EQ(board.boardName, "Deep");
  EXPECT_EQ(shown(18, 3, 14), "<<< Deep >>>");
}

// #board's open: the board is read from what was opened, so a FIFO swapped in under its name
// afterwards is never opened.
TEST_F(OpenedFolderTest, AnOpenedBoardLoadsWhatWasOpenedWhateverStandsUnderItsNameNow) {
  writeBoard("swap.tbk", "Opened");
  ReadableFile file = openBoardInFolder(fs::current_path(), "swap");
  ASSERT_TRUE(file.isOpen());
  fs::remove("swap.tbk");
  plantHostile(HostileKind::Fifo, "swap.tbk");
  loadBoardAsOpened(display, settings, "swap", std::move(file));
  EXPECT_EQ(board.boardName, "Opened");
  EXPECT_EQ(shown(18, 3, 16), "<<< Opened >>>");
  EXPECT_FALSE(openBoardInFolder(fs::current_path(), "swap").isOpen()) << "the FIFO is refused";
}

}  // namespace
}  // namespace tarn::test
