// Every file the programs write, written on a full disk: the write fails or is whole, the file
// is the old one or the new one, complete, and no scratch file is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "editor/editing_steps.h"
#include "editor/editor_state.h"
#include "shell/game_menu.h"
#include "shell/settings.h"
#include "tests/support/fault_processes.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// A board whose file is far larger than one page of the small disk.
void fillScripts(Board& board) {
  board.boardName = "Full";
  for (int i = 1; i <= maxObjects; ++i) {
    board.objects[i].active = 1;
    board.objects[i].lineCount = maxScriptLines;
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
  screen.pressKey("e");
  try {
    onF2(display, settings, ProgramFiles{folder}, nullptr);
  } catch (const ProgramEnd&) {
  }
}

void keepEditorChanges(const fs::path& folder) {
  MemoryScreen screen;
  auto editor = std::make_unique<EditorState>(screen);
  resetBoard(editor->board, Program::Editor);
  fillScripts(editor->board);
  editor->files = ProgramFiles{folder};
  editor->changed = true;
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
  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.file; }
};

class FullDisk : public ::testing::TestWithParam<WriteCase> {};

int scratchFiles(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".tarnwick-save-")) ++count;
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
    if (now != old && now != written) return 1;
    return scratchFiles(disk.path()) == 0 ? 0 : 2;
  });
  if (result < 0) GTEST_SKIP() << "no user and mount namespaces here";
  EXPECT_EQ(result, 0) << (result == 1 ? "the file is neither old nor new"
                                       : "a scratch file was left");
}

INSTANTIATE_TEST_SUITE_P(WriteFaults, FullDisk,
                         ::testing::Values(WriteCase{configFileName, writeSettings},
                                           WriteCase{handOverFileName, handOverByMenu},
                                           WriteCase{recoveryFileName, keepEditorChanges},
                                           WriteCase{"board.tmk", saveALargeBoard}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tarn::test
