// Every file the programs write, written on a full disk: the write fails or is whole, the file
// is the old one or the new one, complete, and no scratch file is left behind.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "editor/editing_steps.h"
#include "editor/editor_state.h"
#include "game/game_menu.h"
#include "shell/settings.h"
#include "tests/support/fault_processes.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"
#include "write_versions.h"

#include <sys/wait.h>
#include <chrono>
#include <random>
#include <thread>

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// A board whose file is far larger than one page of the small disk.
void fillScripts(Board& board) {
  board.boardName = "Full";
  for (int i = 1; i <= maxObjects; ++i) {
    board.objects[i].active = 1;
    board.objects[i].lineCount = maxScriptLines;
    // Each line is 201 characters long, and every line of every script is filled.
    for (int n = 1; n <= maxScriptLines; ++n) board.scriptLines[i][n] = "$" + std::string(200, 'w');
  }
}

void writeSettings(const fs::path& folder) {
  writeConfig(Settings{250, 1, 0}, (folder / configFileName).string());
}

// F2, then E: the game leaves temp.dat for the launcher.
void handOverByMenu(const fs::path& folder) {
  MemoryScreen screen;
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Game);
  Display display{screen, *board, Program::Game};
  Settings settings;
  // The key is queued before the menu opens, since onF2 reads its choice from this screen.
  screen.pressKey("e");
  // Choosing E leaves onF2 by throwing ProgramEnd. That is the expected way out here, so it is
  // caught and the file can be checked afterwards.
  try {
    onF2(display, settings, ProgramFiles{folder}, nullptr);
  } catch (const ProgramEnd&) {
  }
}

void keepEditorChanges(const fs::path& folder) {
  MemoryScreen screen;
  auto editor = std::make_unique<EditorState>(screen);
  resetBoard(editor->board, Program::Editor);
  startAfresh(*editor);
  fillScripts(editor->board);
  // keepUnsavedChanges takes no path of its own, so the folder has to be set in the editor before
  // the call.
  editor->files = ProgramFiles{folder};
  keepUnsavedChanges(*editor);
}

void saveALargeBoard(const fs::path& folder) {
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  fillScripts(*board);
  saveBoard(*board, (folder / "board.tmk").string());
}

struct WriteCase {
  std::string file;
  std::function<void(const fs::path&)> write;
  // Where the new content goes when the old file is never replaced (the recovery file's next
  // free name); empty when it replaces the old one.
  std::string newFile = "";
  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.file; }
};

class FullDisk : public ::testing::TestWithParam<WriteCase> {};

// The writers' scratch files, and the one the editor keeps its changes in before they get their
// recovery name.
int scratchFiles(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".tarnwick-save-")) ++count;
  }
  return count;
}

TEST_P(FullDisk, LeavesTheOldFileOrTheNewOneAndNoScratchFile) {
  const WriteCase& c = GetParam();
  TempDir fresh;
  c.write(fresh.path());
  const std::string written = readFile(fresh.file(c.file));
  const std::string old = "the old " + c.file + "\r\n";
  TempDir disk;
  const int result = withOwnMounts([&] {
    if (!mountSmallDisk(disk.path().string())) return 77;
    writeFile(disk.file(c.file), old);
    if (!fillDisk(disk.path().string())) return 77;
    c.write(disk.path());
    const std::string now = readFile(disk.file(c.file));
    if (now != old && (now != written || !c.newFile.empty())) return 1;
    const std::string newFile = disk.file(c.newFile);
    if (!c.newFile.empty() && fs::exists(newFile) && readFile(newFile) != written) return 3;
    return scratchFiles(disk.path()) == 0 ? 0 : 2;
  });
  if (result < 0) GTEST_SKIP() << "no user and mount namespaces here";
  EXPECT_EQ(result, 0) << (result == 1   ? "the file is neither old nor new"
                           : result == 3 ? "the new file is not whole"
                                         : "a scratch file was left");
}

INSTANTIATE_TEST_SUITE_P(WriteFaults, FullDisk,
                         ::testing::Values(WriteCase{configFileName, writeSettings},
                                           WriteCase{handOverFileName, handOverByMenu},
                                           WriteCase{recoveryFileName, keepEditorChanges,
                                                     "unsaved-2.tmk"},
                                           WriteCase{"board.tmk", saveALargeBoard}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

struct KillCase {
  std::string kind;  // write_child's
  std::string file;
  // Writes version 0 or 1 within the test. It must give the same bytes as the child does for that
  // kind, as the child's file is compared with them.
  std::function<void(const fs::path&, int)> writeVersion;
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << c.file; }
};

class KilledWrite : public ::testing::TestWithParam<KillCase> {};

// Killed at random moments, up to a few writes long: the file is always one version or the
// other, whole, and at most the one scratch file of the killed write is left, which the next
// write removes.
TEST_P(KilledWrite, LeavesOneVersionOrTheOtherWhole) {
  const KillCase& c = GetParam();
  TempDir versionsDir;
  std::string versions[2];
  auto longest = std::chrono::steady_clock::duration::zero();
  // Writes both versions undisturbed, to learn their exact contents and how long the slower one
  // takes.
  for (int version : {0, 1}) {
    const auto started = std::chrono::steady_clock::now();
    c.writeVersion(versionsDir.path(), version);
    longest = std::max(longest, std::chrono::steady_clock::now() - started);
    versions[version] = readFile(versionsDir.file(c.file));
  }
  TempDir folder;
  // Puts a whole file in place first, as the child may be killed before it finishes its first
  // write.
  c.writeVersion(folder.path(), 0);
  std::mt19937 random(20261226);
  // The delay runs up to three times the slower write: if that took 2 ms, kills fall between 0 and
  // 6 ms, some inside a write and some between two.
  std::uniform_int_distribution<int64_t> delay(0, 3 * longest.count());
  for (int round = 0; round < 100; ++round) {
    {
      ChildOnPipe child(WRITE_CHILD, {c.kind, folder.path().string()});
      // The child says it is ready just before its write loop, so the delay does not run out while
      // the program is still starting.
      ASSERT_TRUE(child.ready());
      std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
      child.kill9();
      // Waiting for the child's end means nothing is writing when the file is read. A child that
      // had returned by itself, for example over wrong arguments, fails here.
      ASSERT_TRUE(WIFSIGNALED(child.waitFor())) << "round " << round;
    }
    const std::string now = readFile(folder.file(c.file));
    ASSERT_TRUE(now == versions[0] || now == versions[1])
        << "round " << round << ": " << c.file << " holds " << now.size() << " bytes";
    // The limit holds over all rounds together, so scratch files from earlier kills must not pile
    // up.
    ASSERT_LE(scratchFiles(folder.path()), 1) << "round " << round;
  }
  c.writeVersion(folder.path(), 1);
  EXPECT_EQ(scratchFiles(folder.path()), 0) << "the last scratch file is removed";
  EXPECT_EQ(readFile(folder.file(c.file)), versions[1]);
}

void writeSettingsVersion(const fs::path& folder, int version) {
  writeConfig(settingsVersion(version), (folder / configFileName).string());
}

void keepBoardInVersion(const fs::path& folder, int version) {
  MemoryScreen screen;
  auto editor = std::make_unique<EditorState>(screen);
  keepBoardVersion(*editor, folder, version);
}

INSTANTIATE_TEST_SUITE_P(WriteFaults, KilledWrite,
                         ::testing::Values(KillCase{"config", configFileName,
                                                    writeSettingsVersion}),
                         [](const auto& info) { return info.param.kind; });

// A run never replaces a recovery file of its own, so each keep makes a new name: killed at random
// moments, every name it made holds one version whole, and what the killed keep left under
// scratch names is removed by the next keep.
TEST(KilledKeep, EveryRecoveryFileIsWhole) {
  TempDir versionsDir;
  std::string versions[2];
  auto longest = std::chrono::steady_clock::duration::zero();
  for (int version : {0, 1}) {
    const auto started = std::chrono::steady_clock::now();
    keepBoardInVersion(versionsDir.path(), version);
    longest = std::max(longest, std::chrono::steady_clock::now() - started);
    versions[version] = readFile(versionsDir.file("unsaved.tmk"));
  }
  TempDir folder;
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int64_t> delay(0, 3 * longest.count());
  for (int round = 0; round < 100; ++round) {
    {
      ChildOnPipe child(WRITE_CHILD, {"recovery", folder.path().string()});
      ASSERT_TRUE(child.ready());
      std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
      child.kill9();
      ASSERT_TRUE(WIFSIGNALED(child.waitFor())) << "round " << round;
    }
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("unsaved")) continue;
      const std::string now = readFile(entry.path().string());
      ASSERT_TRUE(now == versions[0] || now == versions[1])
          << "round " << round << ": " << name << " holds " << now.size() << " bytes";
      fs::remove(entry.path());
    }
    ASSERT_LE(scratchFiles(folder.path()), 2) << "round " << round;
  }
  keepBoardInVersion(folder.path(), 1);
  EXPECT_EQ(scratchFiles(folder.path()), 0) << "the last scratch files are removed";
  EXPECT_EQ(readFile(folder.file("unsaved.tmk")), versions[1]);
}

}  // namespace
}  // namespace tarn::test
