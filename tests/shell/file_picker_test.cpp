/*
 * Checks the board-file mask, the folder listing and the interactive picker, first each alone and
 * finally through the menu's Open. The picker tests queue their keys beforehand and then call
 * pickFile, which uses them up in order, so a test has to know the exact listing at each step.
 * Walking into a folder moves the process's current directory, and the name returned is relative
 * to it; the tests therefore check both. Files are made under relative names in the folder the
 * picker starts from.
 */
#include "shell/file_picker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/game_menu.h"
#include "shell_fixture.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shownEntries(const std::vector<PickerEntry>& entries) {
  std::vector<std::string> shown;
  for (const PickerEntry& entry : entries) shown.push_back(entry.shown());
  return shown;
}

// A legal file name that fits the mask. Were it ever pasted unquoted into a shell command, the
// substitution in it would create a file called pwned, which the last test looks for.
const std::string oddName = "a;b $(touch pwned).tbk";

TEST(BoardMask, SelectsStarDotTStarKInAnyCase) {
  // Either star may stand for nothing: ".tbk" has an empty stem and "x.tk" has nothing between t
  // and k.
  for (const char* name : {"a.tbk", "A.TMK", "Zeta.TbK", "x.tk", ".tbk", "odd.tank", "a.b.tbk",
                           "a;b $(touch pwned).tbk", "with blanks.tbk"}) {
    EXPECT_TRUE(matchesBoardMask(name)) << name;
  }
  for (const char* name : {"a.txt", "tbk", "a.tb", "a.kbt", "a_tbk", "a.t", "ak", "a.tbk~"}) {
    EXPECT_FALSE(matchesBoardMask(name)) << name;
  }
}

TEST(ListDirectory, ListsBoardFilesAndEveryFolderSortedByCharacterCode) {
  TempDir dir;
  for (const std::string& name :
       {std::string("Zeta.TBK"), std::string("alpha.tmk"), std::string("1st.tbk"),
        std::string("notes.txt"), std::string("readme"), std::string("odd.tank"), oddName}) {
    writeFile(dir.file(name), "x");
  }
  // A folder needs no fitting name, and one that fits, boards.tbk, is still shown as a folder.
  for (const char* folder : {"maps", "Archive", "my.dir", "boards.tbk"}) {
    fs::create_directory(dir.path() / folder);
  }
  ASSERT_EQ(mkfifo(dir.file("pipe.tbk").c_str(), 0600), 0);  // no regular file: not listed
  fs::create_symlink(dir.path() / "maps", dir.path() / "linked");

  EXPECT_EQ(shownEntries(listDirectory(dir.path())),
            (std::vector<std::string>{"1st.tbk", "<..>", "<.>", "<Archive>", "<boards.tbk>",
                                      "<linked>", "<maps>", "<my.dir>", "Zeta.TBK", oddName,
                                      "alpha.tmk", "odd.tank"}));
}

TEST(ListDirectory, AnEmptyFolderStillOffersTheWayOut) {
  TempDir dir;
  EXPECT_EQ(shownEntries(listDirectory(dir.path())), (std::vector<std::string>{"<..>", "<.>"}));
}

// 120 files and 4 folders make 124 entries for 100 places: the folders take 4, leaving 96 files,
// board000 to board095.
TEST(ListDirectory, PastAHundredEntriesFoldersAreKeptAndTheLastFilesDropped) {
  TempDir dir;
  for (int i = 0; i < 120; ++i) {
    // Padding to three digits makes the order by character code the numeric order as well, so the
    // last file kept can be foretold.
    std::string name = "board" +
                       std::string(i < 10    ? "00"
                                   : i < 100 ? "0"
                                             : "") +
                       std::to_string(i) + ".tbk";
    writeFile(dir.file(name), "x");
  }
  for (const char* folder : {"zz", "mid"}) fs::create_directory(dir.path() / folder);
  const std::vector<std::string> shown = shownEntries(listDirectory(dir.path()));
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
            (std::vector<std::string>{"<..>", "<.>", "<mid>", "<zz>"}));
  EXPECT_EQ(shown[4], "board000.tbk");
  EXPECT_EQ(shown.back(), "board095.tbk");
}

class PickFileTest : public ShellTest {
 protected:
  PickFileTest() { screen.setColour(15, 1); }
  // Queues the choice of the entry at this index, counted from 0, in one listing; nothing is read
  // until pickFile runs. Each new listing starts at its top again, so counts do not carry over.
  void press(int down) {
    for (int i = 0; i < down; ++i) pressKey(keys::Down);
    pressKey(keys::Enter);
  }
  InTempDir here;
};

TEST_F(PickFileTest, ShowsTheEntriesInABrownBoxAndClearsTheScreenAfterwards) {
  writeFile("castle.tbk", "x");
  // With no key queued the wait throws, which leaves the box on the screen to be looked at.
  EXPECT_THROW(pickFile(screen), OutOfKeys);
  EXPECT_EQ(shown(4, 10, 10), "┌");
  EXPECT_EQ(foregroundAt(4, 10), 6);
  EXPECT_EQ(shown(5, 12, 15), "<..>");
  EXPECT_EQ(shown(6, 12, 14), "<.>");
  EXPECT_EQ(shown(7, 12, 21), "castle.tbk");
  EXPECT_EQ(foregroundAt(7, 12), 15);
  EXPECT_EQ(backgroundAt(7, 12), 0);
  EXPECT_EQ(shown(8, 12, 70), std::string(59, ' '));

  press(2);
  EXPECT_EQ(pickFile(screen), "castle.tbk");
  for (int row : {5, 7, 18}) EXPECT_EQ(shown(row), std::string(80, ' '));
}

TEST_F(PickFileTest, WalksIntoFoldersAndBackOut) {
  const fs::path top = fs::current_path();
  fs::create_directories("maps/deep");
  writeFile("maps/deep/far.tmk", "x");
  writeFile("top.tbk", "x");
  // <..> <.> <maps> top.tbk, then in maps: <..> <.> <deep>, then <..> <.> far.tmk.
  press(2);
  press(2);
  press(2);
  // Three choices are used up by this one call, two folders and then the file; the result carries
  // no folder part.
  EXPECT_EQ(pickFile(screen), "far.tmk");
  EXPECT_EQ(fs::current_path(), top / "maps" / "deep");

  // Up twice, with a look at the same folder again on the way.
  press(1);  // <.>
  press(0);  // <..>
  press(0);  // <..>
  press(3);  // top.tbk
  EXPECT_EQ(pickFile(screen), "top.tbk");
  EXPECT_EQ(fs::current_path(), top);
}

// Up from the top folder must use up its Enter and show the same list, or the later counts would
// fall on other entries.
TEST_F(PickFileTest, InTheScreensTopFolderUpListsItAgain) {
  const fs::path top = fs::current_path();
  fs::create_directory("maps");
  writeFile("top.tbk", "x");
  screen.setTopFolder(top.string());
  // <..> <.> <maps> top.tbk: up stays; then into maps, where up leads back.
  press(0);
  press(2);
  press(0);
  press(0);
  press(3);
  EXPECT_EQ(pickFile(screen), "top.tbk");
  EXPECT_EQ(fs::current_path(), top);
}

// The list scrolls beneath a fixed top row, so three Downs on three entries leave that row blank.
TEST_F(PickFileTest, EnterOnAnEmptyTopRowListsAgain) {
  writeFile("only.tbk", "x");
  const fs::path folder = fs::current_path();
  press(3);  // past the last entry of <..> <.> only.tbk: the window is empty
  press(2);
  EXPECT_EQ(pickFile(screen), "only.tbk");
  EXPECT_EQ(fs::current_path(), folder);
}

TEST_F(PickFileTest, AFolderThatIsGoneLeavesTheCurrentOne) {
  fs::create_directory("gone");
  writeFile("stay.tbk", "x");
  const fs::path folder = fs::current_path();
  // The folder goes away while the list that shows it waits.
  screen.setFunctionKeyHandler(FunctionKey::F3, [] { fs::remove("gone"); });
  screen.enableFunctionKeys({FunctionKey::F3}, true);
  // F3 removes the folder after it was listed but before Enter chooses it. The picker then lists
  // the current folder anew, where stay.tbk has moved from index 3 to 2.
  pressKeys({keys::Down, keys::Down, keys::F3, keys::Enter});  // <..> <.> <gone> stay.tbk
  press(2);                                                    // <..> <.> stay.tbk
  EXPECT_EQ(pickFile(screen), "stay.tbk");
  EXPECT_EQ(fs::current_path(), folder);
}

TEST_F(PickFileTest, EscCancelsEvenInAnEmptyFolder) {
  pressKey(keys::Esc);
  EXPECT_EQ(pickFile(screen), "");
  EXPECT_EQ(shown(5), std::string(80, ' '));
}

TEST_F(PickFileTest, NamesWithShellCharactersAreListedAndOpenedAsData) {
  BoardPlan plan;
  plan.title = "Odd but fine";
  plan.writeTo(oddName);
  for (const std::string name : {"it's \"quoted\".tbk", "semi;colon.tbk", "~`tick`.tbk"}) {
    writeFile(name, "x");
  }
  const std::vector<std::string> listed = shownEntries(listDirectory("."));
  ASSERT_EQ(listed.size(), 6u);
  // Index 2 follows from the sorting: after the two folder entries, 'a' precedes 'i', 's' and '~'.
  EXPECT_EQ(listed[2], oddName);

  press(2);
  EXPECT_EQ(pickFile(screen), oddName);

  trapCountingKeys();
  // The same choice through the menu: o for Open, then two Downs and Enter. Only this file holds a
  // real board, so its title proves which one was loaded.
  pressKeys({"o", keys::Down, keys::Down, keys::Enter});
  onF2(display, settings);
  EXPECT_EQ(board.boardName, "Odd but fine");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path().parent_path() / "pwned"));
}

}  // namespace
}  // namespace tarn::test
