// The four handlers registered as the game registers them, driven through a whole visit: open a
// board, read the help, change a setting, exit. The game loop is stood in for by waiting on the
// clock, which services trapped function keys as they arrive.
#include <gtest/gtest.h>

#include "game/game_menu.h"
#include "shell/help_viewer.h"
#include "shell_fixture.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

class SessionTest : public ShellTest {
 protected:
  SessionTest() {
    for (const char* name : {"Config.dat", "help.dat", "hollow.tbk", "start.tbk", "vault.tmk"}) {
      std::filesystem::copy_file(std::string(TARNWICK_DATA_DIR) + "/" + name, name);
    }
    readConfig(settings);
    screen.setFunctionKeyHandler(FunctionKey::F1, [this] { onF1(display); });
    screen.setFunctionKeyHandler(FunctionKey::F2, [this] { onF2(display, settings); });
    screen.setFunctionKeyHandler(FunctionKey::F3, [this] { onF3(display); });
    screen.setFunctionKeyHandler(FunctionKey::F4, [this] { onF4(display, settings); });
    screen.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4},
                              true);
  }

  // Plays on until every scripted key is used; true when the menu ended the program.
  bool run() {
    try {
      while (screen.scriptedKeysLeft() > 0) screen.sleepUntil(screen.now() + 500);
      screen.checkpoint();
    } catch (const ProgramEnd&) {
      return true;
    }
    return false;
  }

  InTempDir here;
};

// Each modal screen takes exactly its own keys: a key too many or too few anywhere would leave
// a later step reading the wrong keys and the visit ending elsewhere.
TEST_F(SessionTest, OpenABoardReadTheHelpChangeTheSpeedAndExit) {
  // F2, O: <..> <.> hollow.tbk start.tbk vault.tmk.
  pressKeys({keys::F2, "o", keys::Down, keys::Down, keys::Down, keys::Enter});
  // F1: follow the link that Down brings to the top row, try Enter on a plain line, leave.
  pressKeys({keys::F1, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down,
             keys::Enter, keys::Down, keys::Enter, keys::Esc});
  pressKeys({keys::F2, "S", "s"});
  typeText("750\r");
  pressKeys({keys::Enter, keys::F3, keys::F4, keys::F2, "X"});
  EXPECT_TRUE(run());
  EXPECT_EQ(screen.scriptedKeysLeft(), 0u);
  EXPECT_EQ(board.boardName, "First Steps");
  EXPECT_EQ(settings.gameSpeed, 750);
  EXPECT_EQ(readFile("Config.dat"), " 750  0  0 \r\n");
}

TEST_F(SessionTest, LeavingTheHelpGivesTheBoardBack) {
  pressKeys({keys::F2, "o", keys::Down, keys::Down, keys::Down, keys::Enter, keys::F1, keys::Esc});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(18, 3, 21), "<<< First Steps >>>");
  EXPECT_EQ(shown(5, 11, 11), " ");
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F2));
}

TEST_F(SessionTest, EditorEndsTheGameWithTheHandOverFile) {
  pressKeys({keys::F2, "e"});
  EXPECT_TRUE(run());
  EXPECT_TRUE(std::filesystem::exists("temp.dat"));
  EXPECT_EQ(readFile("temp.dat"), "");
  EXPECT_EQ(readFile("Config.dat"), " 500  1  0 \r\n");
}

}  // namespace
}  // namespace tarn::test
