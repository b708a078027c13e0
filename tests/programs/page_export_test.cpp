// --export-page reads each board from the file its name was listed for: a link swapped in under
// a board's name while the export runs is refused, and nothing from outside the folder is ever
// written into the page.
#include "programs/launcher/page_export.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

TEST(PageExport, ALinkSwappedInUnderABoardsNameNeverExportsWhatItLeadsTo) {
  test::TempDir page;
  test::TempDir designs;
  test::TempDir outside;
  test::TempDir outs;
  for (const char* name : pageFiles) writeFile(page.file(name), name);
  // The adventure's help and settings beside the page, which an export takes.
  fs::create_directory(page.path() / "boards");
  writeFile(page.file("boards/help.dat"), "$Index\n*\n");
  writeFile(page.file("boards/Config.dat"), " 500  1  0 \r\n");
  writeFile(designs.file("start.tbk"), "the start");
  for (int i = 0; i < 10; ++i)
    writeFile(designs.file("board" + std::to_string(i) + ".tbk"), "a board");
  writeFile(outside.file("secret"), "a secret");
  // board7.tbk is, turn about, a regular file and a link out of the folder, each put in place
  // whole by a rename; it is the regular file already before the first swap, which an export
  // may read first.
  writeFile(designs.file("board7.tbk"), "the swapped board");
  std::atomic<bool> done = false;
  std::thread swapper([&] {
    for (bool linked = false; !done; linked = !linked) {
      const std::string from = designs.file(linked ? "link.new" : "plain.new");
      if (linked) {
        fs::create_symlink(outside.file("secret"), from);
      } else {
        writeFile(from, "the swapped board");
      }
      fs::rename(from, designs.file("board7.tbk"));
    }
  });
  int written = 0;
  for (int run = 0; run < 30; ++run) {
    const fs::path out = outs.path() / std::to_string(run);
    const EarlyEnd end = exportPage({page.path(), designs.path(), out, "start.tbk"});
    if (end.status != 0) continue;
    ++written;
    const fs::path board = out / "boards" / "board7.tbk";
    if (fs::exists(board)) {
      EXPECT_EQ(readFile(board.string()), "the swapped board") << run;
    }
  }
  done = true;
  swapper.join();
  EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace tarn
