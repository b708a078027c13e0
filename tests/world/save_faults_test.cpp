// Saves that meet a fault: killed at a random moment, a full disk, a read-only folder. The
// board's file is always the old one or the new one, complete, and no scratch file piles up.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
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

#include "tests/support/test_support.h"
#include "world/board_file.h"

extern char** environ;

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

// save_child, started with its stdout on a pipe.
class SaveChild {
 public:
  explicit SaveChild(const std::vector<std::string>& args) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<std::string> words = {SAVE_CHILD};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, SAVE_CHILD, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    output_ = ends[0];
    if (failed != 0) throw std::runtime_error("cannot start save_child");
  }
  ~SaveChild() {
    if (pid_ > 0) {
      kill9();
      waitFor();
    }
    close(output_);
  }
  // Blocks until the child has loaded its boards.
  bool ready() {
    char line[6];
    return read(output_, line, sizeof line) == static_cast<ssize_t>(sizeof line);
  }
  int waitFor() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }
  void kill9() { kill(pid_, SIGKILL); }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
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

// Runs the steps in a child process that has a mount namespace of its own (inside a user
// namespace, so that no privilege is needed), where it can mount a small file system. Returns
// the steps' exit status, or -1 when the system offers no such namespaces.
int withOwnMounts(const std::function<int()>& steps) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    _exit(steps());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return -1;
  return WEXITSTATUS(status);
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
    if (mount("tarnwick", disk.path().c_str(), "tmpfs", 0, "size=512k") != 0) return 77;
    const std::string target = disk.file("board.tmk");
    if (!saveBoard(*smallBoard(), target)) return 2;
    if (!makeFault(disk)) return 77;
    return expectCleanFailure(target, readFile(target));
  });
  if (result < 0) GTEST_SKIP() << "no user and mount namespaces here";
  EXPECT_EQ(result, 0);
}

TEST(SaveFaults, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
  expectSaveFailsAfter([](const TempDir& disk) {
    const int fd = open(disk.file("filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    return close(fd) == 0;
  });
}

TEST(SaveFaults, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  expectSaveFailsAfter([](const TempDir& disk) {
    return mount(nullptr, disk.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  });
}

}  // namespace
}  // namespace tarn::test
