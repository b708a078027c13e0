// The hand-over between game and editor, as the browser's page and the launcher run it: the
// programs here are scripted, each turn a status and whether the game leaves temp.dat.
#include "programs/launcher/hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

struct Turn {
  int status;
  bool handsOver;  // the game's turn only: it leaves the hand-over file
};

class ScriptedPrograms : public Programs {
 public:
  ScriptedPrograms(std::vector<Turn> games, std::vector<int> editors, fs::path handOver)
      : games_(std::move(games)), editors_(std::move(editors)), handOver_(std::move(handOver)) {}

  int playGame() override {
    const Turn turn = games_.at(played_++);
    log += "game ";
    if (turn.handsOver) test::writeFile(handOver_.string(), "");
    return turn.status;
  }
  int editBoards() override {
    log += fs::exists(handOver_) ? "editor-with-the-file " : "editor ";
    return editors_.at(edited_++);
  }

  std::string log;

 private:
  std::vector<Turn> games_;
  std::vector<int> editors_;
  fs::path handOver_;
  size_t played_ = 0;
  size_t edited_ = 0;
};

TEST(HandOver, TheEditorRunsAfterEachGameThatAsksAndAFailureEndsAtOnce) {
  struct Case {
    const char* what;
    std::vector<Turn> games;
    std::vector<int> editors;
    std::string log;
    int status;
    bool fileLeft;
  };
  const Case cases[] = {
      {"a game that ends", {{0, false}}, {}, "game ", 0, false},
      {"two hand-overs",
       {{0, true}, {0, true}, {0, false}},
       {0, 0},
       "game editor game editor game ",
       0,
       false},
      {"a game that fails, file and all", {{3, true}}, {}, "game ", 3, true},
      {"an editor that fails", {{0, true}}, {130}, "game editor ", 130, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    const fs::path handOver = folder.path() / "temp.dat";
    ScriptedPrograms programs(c.games, c.editors, handOver);
    EXPECT_EQ(playWithHandOver(programs, handOver), c.status);
    EXPECT_EQ(programs.log, c.log);
    EXPECT_EQ(fs::exists(handOver), c.fileLeft);
  }
}

}  // namespace
}  // namespace tarn
