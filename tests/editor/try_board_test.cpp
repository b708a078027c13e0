// "g": the board tried in the game from the cursor, on a copy, and the editor back as it was.
#include <unistd.h>

#include <filesystem>

#include "editor/try_board.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

class TryBoard : public EditorTest {
 protected:
  InTempDir folder;
  // What the game was given, and what it found there.
  fs::path played;
  fs::path playedIn;
  Board tried;

  // A game on the editor's screen: it reads the board, then leaves the screen as a game does
  // (its own scan lines, its function keys trapped, its menu's hand-over file) and ends.
  void playOnThisScreen(std::string answer = "") {
    editor.playBoard = [this, answer](const fs::path& board) {
      played = board;
      std::error_code ignored;
      playedIn = fs::current_path(ignored);
      resetBoard(tried, Program::Game);
      loadBoard(tried, board.string(), Program::Game);
      screen.setScanLines(400);
      screen.setFunctionKeyHandler(FunctionKey::F2, [] { FAIL() << "the game's F2 handler"; });
      screen.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3}, true);
      screen.reportMouse(false);
      screen.writeText("the game's screen");
      writeFile(handOverFileName, "");
      return answer;
    };
  }
};

TEST_F(TryBoard, TheGamePlaysACopyFromTheCursorAndTheEditorComesBackAsItWas) {
  fs::create_directory("levels");
  BoardPlan plan;
  plan.title = "Hall";
  plan.writeTo("levels/hall.tbk");
  const std::string file = readFile("levels/hall.tbk");
  editor.chooseFile = [](TextScreen&) {
    fs::current_path("levels");
    return std::string("hall.tbk");
  };
  playOnThisScreen();
  startIdle();
  press({"o"});
  pressMovesTo(1, 1, 10, 5);
  press({" ", "g"});
  resumeIdle();
  EXPECT_EQ(played.parent_path(), folder.dir().path() / "levels") << "beside the board's file";
  EXPECT_EQ(playedIn, folder.dir().path()) << "in the folder the editor started in";
  EXPECT_EQ(tried.player.x, 10);
  EXPECT_EQ(tried.player.y, 5);
  EXPECT_EQ(tried.boardName, "Hall");
  EXPECT_EQ(tried.cells[10][5].kind, TerrainKind::Normal) << "the board as it stands";
  EXPECT_FALSE(fs::exists(played)) << "the copy is gone";
  EXPECT_TRUE(readFile((folder.dir().path() / "levels/hall.tbk").string()) == file)
      << "the board's file is as it was";
  EXPECT_FALSE(fs::exists(folder.dir().path() / handOverFileName));
  EXPECT_EQ(fs::current_path(), folder.dir().path() / "levels") << "the picker's folder again";

  EXPECT_EQ(note(), "Back from the game, tried at 10, 5");
  EXPECT_EQ(screen.scanLines(), 350);
  EXPECT_EQ(shownRow(18, 3, 14), "<<< Hall >>>");
  EXPECT_EQ(shownRow(16, 3, 28), "C) Change Foreground Color");
  EXPECT_EQ(boardCell(10, 5, terrainPage), cellOf(178, 15, 0));
  EXPECT_EQ(boardCell(10, 5), cellOf(197, 31, 1)) << "the cursor where it was";
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F2));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F3));
  EXPECT_EQ(board().player.x, 1) << "the board's own start stays";
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: placement") << "the undo history is whole";
}

TEST_F(TryBoard, WhatKeepsTheGameFromPlayingIsSaid) {
  startIdle();
  press({"g"});
  resumeIdle();
  EXPECT_EQ(note(), "The game cannot be started from here");
  playOnThisScreen("cannot start tarnwick");
  press({"g"});
  resumeIdle();
  EXPECT_EQ(note(), "Not tried: cannot start tarnwick");
  EXPECT_EQ(shownRow(18, 3, 14), "<<< Room >>>") << "the editing screen is back";
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(".")) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_TRUE(left.empty()) << "no copy is left: " << ::testing::PrintToString(left);
}

// The copy of an editor that was killed while its game ran is removed by the next try there.
TEST_F(TryBoard, ACopyLeftByAKilledEditorGoes) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string left = ".tarnwick-save-" + std::to_string(ended) + "-0123456789abcdef.tbk";
  writeFile(left, "a copy");
  playOnThisScreen();
  startIdle();
  press({"g"});
  resumeIdle();
  EXPECT_FALSE(fs::exists(left));
}

}  // namespace
}  // namespace tarn::test
