// Saves that meet a fault: killed at a random moment, a full disk, a read-only folder. The
// board's file is always the old one or the new one, complete, and no scratch file piles up.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "tests/support/fault_processes.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

const std::string startBoard = std::string(TARNWICK_DATA_DIR) + "/start.tbk";

std::unique_ptr<Board> loadedBoard(const std::string& path) {
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  loadBoard(*board, path, Program::Editor);
  return board;
}

// The shipped board, and the same board with every object's script at its 150 lines of 250
// characters, so that a save of it takes long enough to be killed half way.
std::unique_ptr<Board> smallBoard() {
  return loadedBoard(startBoard);
}

std::unique_ptr<Board> largeBoard() {
  auto board = loadedBoard(startBoard);
  board->boardName = "The second version";
  for (int i = 1; i <= maxObjects; ++i) {
    board->objects[i].lineCount = maxScriptLines;
    for (int n = 1; n <= maxScriptLines; ++n) {
      board->scriptLines[i][n] = "$" + std::string(250, static_cast<char>('a' + (i + n) % 26));
    }
  }
  return board;
}

int scratchFiles(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".tarnwick-save-")) ++count;
  }
  return count;
}

class SaveChild : public ChildOnPipe {
 public:
  explicit SaveChild(const std::vector<std::string>& args) : ChildOnPipe(SAVE_CHILD, args) {}
};

TEST(SaveFaults, AKilledSaveLeavesTheOldFileOrTheNewOneAndNoPileOfScratchFiles) {
  TempDir boards;
  TempDir folder;
  const std::string first = boards.file("first.tmk");
  const std::string second = boards.file("second.tmk");
  ASSERT_TRUE(saveBoard(*smallBoard(), first));
  const auto large = largeBoard();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(saveBoard(*large, second));
  const auto oneSave = std::chrono::steady_clock::now() - started;
  const std::string versions[] = {readFile(first), readFile(second)};

  const std::string target = folder.file("board.tmk");
  ASSERT_TRUE(saveBoard(*smallBoard(), target));
  std::mt19937 random(20240611);
  // Up to three saves long, so that kills land in every step of a save and between saves.
  std::uniform_int_distribution<int64_t> delay(0, 3 * oneSave.count());
  int killedHalfWay = 0;
  for (int round = 0; round < 200; ++round) {
    {
      SaveChild child({target, first, second});
      ASSERT_TRUE(child.ready());
      std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
      child.kill9();
      const int status = child.waitFor();
      ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
    }
    const std::string now = readFile(target);
    ASSERT_TRUE(now == versions[0] || now == versions[1])
        << "round " << round << ": the board's file holds " << now.size() << " bytes";
    const int scratch = scratchFiles(folder.path());
    ASSERT_LE(scratch, 1) << "round " << round;
    killedHalfWay += scratch;
  }
  std::cout << killedHalfWay << " of 200 saves were killed half way\n";

  SaveChild last({target, first});
  EXPECT_EQ(last.waitFor(), 0);
  EXPECT_EQ(scratchFiles(folder.path()), 0) << "the last scratch file is removed";
  EXPECT_EQ(boardFileText(*loadedBoard(target)), versions[0]);
}

// A scratch file of a process that still runs is its own business.
TEST(SaveFaults, AScratchFileOfARunningProcessIsLeftAlone) {
  TempDir folder;
  const std::string running = folder.file(".tarnwick-save-1.tmp");
  writeFile(running, "half a board");
  writeFile(folder.file(".tarnwick-save-x.tmp"), "not a scratch file");
  ASSERT_TRUE(saveBoard(*smallBoard(), folder.file("board.tmk")));
  EXPECT_EQ(readFile(running), "half a board");
  EXPECT_TRUE(fs::exists(folder.file(".tarnwick-save-x.tmp")));
}

// In the child: 0 when the save failed cleanly, else what went wrong, on stderr.
int expectCleanFailure(const std::string& target, const std::string& before) {
  const char* fault = nullptr;
  if (saveBoard(*largeBoard(), target)) {
    fault = "saveBoard said it saved";
  } else if (readFile(target) != before) {
    fault = "the old file changed";
  } else if (scratchFiles(fs::path(target).parent_path()) != 0) {
    fault = "a scratch file was left";
  }
  if (fault == nullptr) return 0;
  std::fprintf(stderr, "%s\n", fault);
  return 1;
}

// On a small file system of its own that holds a saved board, the fault is made (false when it
// cannot be), then a save of another board must fail and keep the old file.
void expectSaveFailsAfter(const std::function<bool(const TempDir&)>& makeFault) {
  TempDir disk;
  const int result = withOwnMounts([&] {
    if (!mountSmallDisk(disk.path().string())) return 77;
    const std::string target = disk.file("board.tmk");
    if (!saveBoard(*smallBoard(), target)) return 2;
    if (!makeFault(disk)) return 77;
    return expectCleanFailure(target, readFile(target));
  });
  if (result < 0) GTEST_SKIP() << "no user and mount namespaces here";
  EXPECT_EQ(result, 0);
}

TEST(SaveFaults, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
  expectSaveFailsAfter([](const TempDir& disk) { return fillDisk(disk.path().string()); });
}

TEST(SaveFaults, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  expectSaveFailsAfter([](const TempDir& disk) {
    return mount(nullptr, disk.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  });
}

}  // namespace
}  // namespace tarn::test
