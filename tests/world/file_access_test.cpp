// What stands under a file's name is looked at once it is open: anything but a regular file of
// its kind's size is refused at once and reads as a missing file. Every write replaces the file
// whole, and a link planted under its name is replaced, never written through.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"
#include "world/file_reading.h"
#include "world/file_writing.h"
#include "world/text_values.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// Plants one kind of unreadable entry under a board's name for each test. dir must stay declared
// before path: members are built in that order, and path is made from dir.
class HostileFile : public ::testing::TestWithParam<HostileKind> {
 protected:
  HostileFile() : path(dir.file("board.tbk")) { plantHostile(GetParam(), path); }

  TempDir dir;
  std::string path;
};

// The three ways of reading a file must agree on the refusal. The value reader has no reason to
// report, so it acts like an empty file: readWholeLine returns false and leaves the caller's
// string alone.
TEST_P(HostileFile, IsRefusedWithItsReason) {
  FileRefusal refusal;
  EXPECT_FALSE(openRegularFile(path, largestBoardFile, &refusal).isOpen());
  EXPECT_EQ(refusal.why, hostileRefusal(GetParam()));
  EXPECT_FALSE(readRegularFile(path, largestBoardFile, &refusal));
  EXPECT_EQ(refusal.why, hostileRefusal(GetParam()));
  std::string value = "kept";
  ValueReader in = ValueReader::fromFile(path, largestBoardFile);
  EXPECT_FALSE(in.readWholeLine(value));
  EXPECT_EQ(value, "kept");
}

// A refused file must not leave a half-changed board. The game ends with a reset one and the
// editor with what it had, so opening a bad file there does not cost the board being edited.
TEST_P(HostileFile, LoadsAsAMissingBoard) {
  for (Program program : {Program::Game, Program::Editor}) {
    auto board = std::make_unique<Board>();
    resetBoard(*board, program);
    board->boardName = "kept";
    board->player.score = 77;
    loadBoard(*board, path, program);
    if (program == Program::Game) {
      EXPECT_EQ(board->boardName, "") << "the game's form resets the board";
      EXPECT_EQ(board->player.score, 0);
    } else {
      EXPECT_EQ(board->boardName, "kept") << "the editor's form keeps it";
      EXPECT_EQ(board->player.score, 77);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileAccess, HostileFile, ::testing::ValuesIn(hostileKinds),
                         [](const auto& info) { return hostileName(info.param); });

// The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99. A file that is too
// large gives no content at all, not its first 99 bytes, and its reason differs from that of a
// missing file.
TEST(FileAccess, AFileOfItsKindsSizeIsReadAndOneByteMoreIsRefused) {
  TempDir dir;
  const std::string path = dir.file("Config.dat");
  writeFile(path, std::string(100, '7'));
  EXPECT_EQ(readRegularFile(path, 100), std::string(100, '7'));
  FileRefusal refusal;
  EXPECT_FALSE(readRegularFile(path, 99, &refusal));
  EXPECT_EQ(refusal.why, "is too large");
  EXPECT_FALSE(readRegularFile(dir.file("missing"), 99, &refusal));
  EXPECT_EQ(refusal.why, "is missing");
}

TEST(FileAccess, ALinkToARegularFileIsFollowed) {
  TempDir dir;
  writeFile(dir.file("real.dat"), "real");
  // The relative target is resolved from the link's own folder, so the working directory does not
  // matter. Reading follows links, in contrast to writing, which replaces them.
  fs::create_symlink("real.dat", dir.file("link.dat"));
  EXPECT_EQ(readRegularFile(dir.file("link.dat"), 100), "real");
}

// A name refused as a link is looked at on the open file: a link is refused, a regular file read.
TEST(FileAccess, ANameThatMustBeNoLinkRefusesOne) {
  TempDir dir;
  writeFile(dir.file("real.tbk"), "real");
  fs::create_symlink("real.tbk", dir.file("link.tbk"));
  FileRefusal refusal;
  EXPECT_EQ(readRegularFile(dir.file("real.tbk"), 100, &refusal, Links::Refused), "real");
  EXPECT_FALSE(readRegularFile(dir.file("link.tbk"), 100, &refusal, Links::Refused));
  EXPECT_EQ(refusal.why, "is a link, not a file");
  EXPECT_EQ(refusal.reason, FileRefusal::Reason::NotRegular);
}

// The same file is the same device and inode: another file of the same folder (the same
// device), one renamed over the name since the open, are not; a second hard link is.
TEST(FileAccess, TheSameFileIsTheSameInode) {
  TempDir dir;
  writeFile(dir.file("board.tbk"), "one");
  writeFile(dir.file("other.tbk"), "two");
  fs::create_hard_link(dir.file("board.tbk"), dir.file("hard.tbk"));
  const ReadableFile opened = openRegularFile(dir.file("board.tbk"), 100);
  EXPECT_TRUE(isSameFile(opened, dir.file("board.tbk")));
  EXPECT_TRUE(isSameFile(opened, dir.file("hard.tbk")));
  EXPECT_FALSE(isSameFile(opened, dir.file("other.tbk")));
  EXPECT_FALSE(isSameFile(opened, dir.file("missing.tbk")));
  fs::rename(dir.file("other.tbk"), dir.file("board.tbk"));
  EXPECT_FALSE(isSameFile(opened, dir.file("board.tbk")));
  EXPECT_FALSE(isSameFile(ReadableFile(), dir.file("hard.tbk")));
}

// What a write may meet under the final name, and under the scratch name an older program used.
struct PlantedCase {
  std::string name;     // under which the link is planted
  std::string written;  // the file written
};

class PlantedLink : public ::testing::TestWithParam<PlantedCase> {};

// The target lies in a separate folder, so its content shows directly whether a write went through
// the link. Both writeFileAtomically and saveBoard are tried, since each must keep the rule.
TEST_P(PlantedLink, IsReplacedAndItsTargetNeverChanges) {
  TempDir outside;
  TempDir folder;
  const std::string target = outside.file("precious");
  writeFile(target, "precious");
  const std::string planted = folder.file(GetParam().name);
  fs::create_symlink(target, planted);
  const std::string written = folder.file(GetParam().written);
  ASSERT_TRUE(writeFileAtomically(written, "new content\r\n"));
  EXPECT_EQ(readFile(target), "precious");
  // Reading the new content back would also succeed through a link, so this check is needed to
  // show that the name now holds a file of its own.
  EXPECT_FALSE(fs::is_symlink(written));
  EXPECT_EQ(readFile(written), "new content\r\n");
  Board board;
  resetBoard(board, Program::Editor);
  board.boardName = "Saved";
  ASSERT_TRUE(saveBoard(board, written));
  EXPECT_EQ(readFile(target), "precious");
}

// In the first four cases the link has the name being written. The last puts it under a scratch
// name built from this process's number and writes board.tbk beside it. Cases are named by index
// because test names may not contain dots or hyphens.
INSTANTIATE_TEST_SUITE_P(
    FileAccess, PlantedLink,
    ::testing::Values(PlantedCase{"Config.dat", "Config.dat"}, PlantedCase{"temp.dat", "temp.dat"},
                      PlantedCase{"unsaved.tmk", "unsaved.tmk"},
                      PlantedCase{"board.tbk", "board.tbk"},
                      PlantedCase{".tarnwick-save-" + std::to_string(getpid()) + ".tmp",
                                  "board.tbk"}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST(FileAccess, AWriteLeavesNoScratchFileAndKeepsTheNamesOfOthers) {
  TempDir folder;
  // A scratch file with another process number may still be in use, so a write must clear away its
  // own and leave this one.
  writeFile(folder.file(".tarnwick-save-1-00ff.tmp"), "a running program's scratch file");
  ASSERT_TRUE(writeFileAtomically(folder.file("Config.dat"), " 5  0  0 \r\n"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory entries come in no fixed order. After sorting, the name with the leading dot
  // precedes "Config.dat".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".tarnwick-save-1-00ff.tmp", "Config.dat"}));
}

}  // namespace
}  // namespace tarn::test
