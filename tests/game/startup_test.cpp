#include <filesystem>

#include "game/game_menu.h"
#include "game_fixture.h"
#include "tests/support/hostile_files.h"

namespace tarn::test {
namespace {

using StartUp = GameTest;

TEST_F(StartUp, RemovesTheHandOverFileAndShowsTheEmptyBoard) {
  writeFile("temp.dat", "");
  start(250);

  EXPECT_FALSE(std::filesystem::exists("temp.dat"));
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBp8"});
  EXPECT_EQ(screen.activePage(), gamePage);
  EXPECT_EQ(screen.visiblePage(), gamePage);
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 62),
            "Health:   100/  100    Ammo:     0    Player (x, y):  1 /  1");
  EXPECT_EQ(rowText(screen, gamePage, 17, 3, 47), "Score:     0    Torches:     0    Gems:     0");
  EXPECT_EQ(rowText(screen, gamePage, 18, 3, 18), "<<< Untitled >>>");
  EXPECT_EQ(rowText(screen, gamePage, 19, 3, 10), "F1) Help");
  EXPECT_EQ(board().objectCount, 0);
  EXPECT_FLOAT_EQ(board().formatVersion, 1.71f);
  EXPECT_EQ(game.tickDelay, 250);
  // The terrain page holds the frame and the empty board without the player.
  EXPECT_EQ(rowText(screen, terrainPage, 18, 3, 18), "<<< Untitled >>>");
  EXPECT_EQ(screen.page(terrainPage)[2][2].character, ' ');
}

TEST_F(StartUp, TrapsTheFourFunctionKeys) {
  start();
  for (FunctionKey key : {FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}) {
    EXPECT_TRUE(screen.trapOn(key));
  }
  // F4 switches the scan lines through its handler.
  const int lines = screen.scanLines();
  press(keys::F4);
  EXPECT_NE(screen.scanLines(), lines);
}

}  // namespace
}  // namespace tarn::test

namespace tarn::test {
namespace {

// The picker changes the current folder to open a board elsewhere; the game's own files stay in
// the folder it started in.
class OwnFiles : public GameTest {
 protected:
  void openBoardInSubfolder() {
    std::filesystem::create_directory("levels");
    BoardPlan plan;
    plan.title = "Down Below";
    plan.writeTo("levels/below.tbk");
    writeFile("help.dat", "$Index\r\nWelcome below\r\n*\r\n");
    start(10);
    // <..> <.> <levels>, then in levels: <..> <.> below.tbk
    for (const std::string& key : {keys::F2, std::string("o"), keys::Down, keys::Down, keys::Enter,
                                   keys::Down, keys::Down, keys::Enter}) {
      screen.pressKey(key);
    }
    tick();
    ASSERT_EQ(board().boardName, "Down Below");
    ASSERT_EQ(std::filesystem::current_path().filename(), "levels");
  }
};

TEST_F(OwnFiles, HelpSettingsAndHandOverStayInTheStartFolder) {
  openBoardInSubfolder();
  std::string helpShown;
  screen.setFunctionKeyHandler(FunctionKey::F3,
                               [&] { helpShown = rowText(screen, gamePage, 5, 12, 24); });
  screen.pressKey(keys::F1);
  screen.pressKey(keys::F3);  // F3 stays live in the help viewer: look at the open window
  screen.pressKey(keys::Esc);
  tick();
  EXPECT_EQ(helpShown, "Welcome below");

  screen.pressKey(keys::F2);
  screen.pressKey("e");
  EXPECT_THROW(tick(), ProgramEnd);
  EXPECT_TRUE(std::filesystem::exists(here.dir().file("temp.dat")));
  EXPECT_FALSE(std::filesystem::exists("temp.dat"));
}

TEST_F(OwnFiles, ExitWritesTheSettingsWhereTheyAreRead) {
  openBoardInSubfolder();
  screen.pressKey(keys::F2);
  screen.pressKey("x");
  EXPECT_THROW(tick(), ProgramEnd);
  EXPECT_EQ(readFile(here.dir().file("Config.dat")), " 10  0  0 \r\n");
  EXPECT_FALSE(std::filesystem::exists("Config.dat"));
}

// Each of the game's own files is something no program should read; the game starts on the
// defaults, says why once, shows the reason in place of the help, and replaces its files with
// regular ones on the way out.
class HostileGameFolder : public GameTest, public ::testing::WithParamInterface<HostileKind> {};

TEST_P(HostileGameFolder, StartsOnTheDefaultsAndReplacesItsFilesOnExit) {
  namespace fs = std::filesystem;
  for (const char* name : {"Config.dat", "help.dat", "temp.dat"}) plantHostile(GetParam(), name);
  start();
  EXPECT_EQ(game.settings.gameSpeed, 0);
  EXPECT_EQ(game.settings.displayMode, 0);
  EXPECT_EQ(game.settings.redrawType, 0);
  EXPECT_EQ(game.messageText, "Config.dat " + hostileRefusal(GetParam()));
  EXPECT_FALSE(fs::exists(fs::symlink_status("temp.dat"))) << "removed at the start";

  std::string helpShown;
  screen.setFunctionKeyHandler(FunctionKey::F3,
                               [&] { helpShown = rowText(screen, gamePage, 5, 12, 50); });
  screen.pressKey(keys::F1);
  screen.pressKey(keys::F3);
  screen.pressKey(keys::Esc);
  tick();
  const std::string why = "help.dat " + hostileRefusal(GetParam());
  EXPECT_EQ(helpShown, why + std::string(39 - why.size(), ' '));

  screen.pressKey(keys::F2);
  screen.pressKey("x");
  EXPECT_THROW(tick(), ProgramEnd);
  EXPECT_FALSE(fs::is_symlink("Config.dat"));
  EXPECT_EQ(readFile("Config.dat"), " 0  0  0 \r\n");
}

TEST_P(HostileGameFolder, TheEditorKeyReplacesTheHandOverFile) {
  namespace fs = std::filesystem;
  start();
  plantHostile(GetParam(), "temp.dat");
  screen.pressKey(keys::F2);
  screen.pressKey("e");
  EXPECT_THROW(tick(), ProgramEnd);
  EXPECT_FALSE(fs::is_symlink("temp.dat"));
  EXPECT_EQ(readFile("temp.dat"), "");
}

INSTANTIATE_TEST_SUITE_P(StartUp, HostileGameFolder, ::testing::ValuesIn(hostileKinds),
                         [](const auto& info) { return hostileName(info.param); });

}  // namespace
}  // namespace tarn::test
