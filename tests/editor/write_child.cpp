// The child of the kill-during-write tests: writes one of the programs' files through the
// programs' own code, two versions in turn, until it is killed.
//   write_child config <folder>     Config.dat, as the settings screen and Exit write it
//   write_child recovery <folder>   unsaved.tmk, as the editor keeps its changes
#include <unistd.h>

#include <memory>
#include <string>

#include "editor/editing_steps.h"
#include "editor/editor_state.h"
#include "shell/settings.h"
#include "tests/support/memory_screen.h"
#include "write_versions.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string kind = argv[1];
  const std::filesystem::path folder = argv[2];
  tarn::MemoryScreen screen;
  auto editor = std::make_unique<tarn::EditorState>(screen);
  if (write(STDOUT_FILENO, "ready\n", 6) != 6) return 2;
  for (int n = 0;; ++n) {
    if (kind == "config") {
      tarn::writeConfig(tarn::test::settingsVersion(n % 2), (folder / "Config.dat").string());
    } else {
      tarn::test::keepBoardVersion(*editor, folder, n % 2);
    }
  }
}
