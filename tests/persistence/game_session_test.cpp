// The game as the programs run it: the board named on the command line opened at start-up, or
// refused with its line, and the game played until the menu ends it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_menu.h"
#include "persistence/game_session.h"
#include "tests/game/game_fixture.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

StartOptions readArguments(std::vector<std::string> arguments) {
  if (arguments.empty()) return readStartOptions(std::nullopt, "");
  return readStartOptions(arguments.front(), "");
}

class CommandLine : public GameTest {
 protected:
  CommandLine() {
    fs::create_directories("boards/dir.tbk");
    for (const auto& [file, title] : std::vector<std::pair<std::string, std::string>>{
             {"boards/next.tbk", "Next"},
             {"boards/deep.tmk", "Deep"},
             {"boards/notes.txt", "Notes"},
             {"home.tbk", "Home"},
         }) {
      BoardPlan plan;
      plan.title = title;
      plan.writeTo(file);
    }
    mkfifo("boards/pipe.tbk", 0644);
  }
};

TEST_F(CommandLine, NamesABoardByTheExtensionRules) {
  struct Case {
    std::vector<std::string> arguments;
    std::string folder;  // under the test's folder; "-" for no board
    std::string name;
    std::string error;
  };
  const Case cases[] = {
      {{}, "-", "", ""},
      {{"boards/next.tbk"}, "boards", "next.tbk", ""},
      {{"boards/next"}, "boards", "next", ""},
      {{"boards/deep.tmk"}, "boards", "deep.tmk", ""},
      {{"home"}, "", "home", ""},
      {{"boards/deep"}, "-", "", "tarnwick: cannot open board boards/deep"},
      {{"missing.tbk"}, "-", "", "tarnwick: cannot open board missing.tbk"},
      {{"boards/notes.txt"}, "-", "", "tarnwick: cannot open board boards/notes.txt"},
      {{"boards/notes"}, "-", "", "tarnwick: cannot open board boards/notes"},
      {{"boards"}, "-", "", "tarnwick: cannot open board boards"},
      {{"boards/"}, "-", "", "tarnwick: cannot open board boards/"},
      {{"boards/dir.tbk"}, "-", "", "tarnwick: cannot open board boards/dir.tbk"},
      {{"boards/pipe.tbk"}, "-", "", "tarnwick: cannot open board boards/pipe.tbk"},
      {{""}, "-", "", "tarnwick: cannot open board "},
  };
  for (const Case& c : cases) {
    const StartOptions options = readArguments(c.arguments);
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(options.error, c.error) << what;
    ASSERT_EQ(options.board.has_value(), c.folder != "-") << what;
    if (!options.board) continue;
    const fs::path folder = c.folder.empty() ? fs::current_path() : fs::current_path() / c.folder;
    EXPECT_EQ(options.board->folder, folder) << what;
    EXPECT_EQ(options.board->name, c.name) << what;
  }
}

TEST_F(CommandLine, AFileThatCannotBeReadIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  chmod("home.tbk", 0);
  EXPECT_EQ(readArguments({"home.tbk"}).error, "tarnwick: cannot open board home.tbk");
}

TEST_F(CommandLine, TheBoardIsOpenAsTheGameStarts) {
  const StartOptions options = readArguments({"boards/next"});
  start();
  followOptions(game, options);
  EXPECT_EQ(rowText(screen, gamePage, 18, 3, 14), "<<< Next >>>");
  EXPECT_EQ(game.boardFolder.path, fs::current_path() / "boards");
  // The game's own files stay where the game started.
  EXPECT_EQ(game.files.folder, fs::current_path());
}

TEST_F(CommandLine, WithoutArgumentsTheEmptyBoardIsShown) {
  start();
  followOptions(game, readArguments({}));
  EXPECT_EQ(rowText(screen, gamePage, 18, 3, 18), "<<< Untitled >>>");
}

using GameSession = GameTest;

TEST_F(GameSession, TheGameRunsUntilTheMenuEndsIt) {
  int ticks = 0;
  const TestTurns endingTurns([&ticks](GameState&) {
    if (++ticks == 300) throw ProgramEnd{};
  });
  game.objectScheduler = &endingTurns;
  runGame(game);
  EXPECT_EQ(ticks, 300);
  EXPECT_EQ(game.tickCount, 299);  // the tick that ended the program did not finish
}

// A board the editor tries ends on Esc, and keeps nothing; any other game takes no notice of it
// and runs on (here until its 300th tick ends it).
TEST_F(CommandLine, EscEndsATriedBoardOnly) {
  writeFile("save.tws", "the player's own game");
  for (const bool tried : {true, false}) {
    SCOPED_TRACE(tried ? "tried" : "played");
    MemoryScreen screen;
    GameState game(screen);
    game.files.keepsGame = !tried;
    game.endsOnEsc = tried;
    int ticks = 0;
    const TestTurns endingTurns([&ticks](GameState&) {
      if (++ticks == 300) throw ProgramEnd{};
    });
    game.objectScheduler = &endingTurns;
    screen.pressKey(keys::Esc);
    runGame(game, readArguments({"home.tbk"}));
    EXPECT_EQ(game.board.boardName, "Home");
    EXPECT_EQ(ticks < 300, tried) << ticks << " ticks";
    if (tried) {
      EXPECT_EQ(readFile("save.tws"), "the player's own game") << "it kept nothing";
    }
  }
}

}  // namespace
}  // namespace tarn::test
