// The game drawn for a terminal screen reader (--plain), which reads the status line where the
// cursor rests: the lines of every window come there one by one as the player scrolls, and a
// message is written there once and stays, however the board is drawn around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/message.h"
#include "scripts/object_scripts.h"
#include "tests/game/game_fixture.h"

namespace tarn::test {
namespace {

class PlainReading : public GameTest {
 protected:
  PlainReading() {
    installObjectScheduler(game);
    game.display.plain = true;
  }

  // After start-up, which registers the game's own handlers: F3 keeps what the status line says.
  void startOnTheBoard(const BoardPlan& plan) {
    start();
    open(plan);
    screen.setFunctionKeyHandler(FunctionKey::F3, [this] { said.push_back(statusLine()); });
  }
  std::string statusLine() const {
    std::string text = rowText(screen, gamePage, 23, 3, 78);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::vector<ScreenCell> statusCells() const {
    const auto& row = screen.page(gamePage)[23];
    return {row.begin() + 3, row.begin() + 79};
  }

  std::vector<std::string> said;
};

// The hermit beside the player, by the water; a yellow key south of the player.
BoardPlan hermitsShore() {
  BoardPlan plan;
  plan.title = "Shore";
  plan.startX = 2;
  plan.startY = 1;
  plan.cells = {{2, 2, TerrainKind::Water, 9, 1}};
  plan.items = {{ItemKind::Key, 1, 1, 14}};
  plan.objects = {{"Hermit",
                   3,
                   1,
                   10,
                   0,
                   1,
                   {"#end", ";touch", "$Welcome, traveller!", "$Mind the water.", "#end"}}};
  return plan;
}

TEST_F(PlainReading, TheDescriptionComesLineByLineOnTheStatusLine) {
  startOnTheBoard(hermitsShore());
  playKeys({"x", keys::F3, keys::Down, keys::F3, keys::Down, keys::F3, keys::Up, keys::F3,
            keys::Enter, keys::F3});
  EXPECT_EQ(said,
            (std::vector<std::string>{"Shore", "You stand at 2, 1.", "North: the edge of the board",
                                      "You stand at 2, 1.", ""}));
}

// A person's text window and the message log come the same way; what the window said is gone
// from the status line once it closes.
TEST_F(PlainReading, EveryWindowComesOnTheStatusLine) {
  startOnTheBoard(hermitsShore());
  playKeys({keys::Right, keys::F3, keys::Down, keys::F3, keys::Enter, keys::F3, "l", keys::F3,
            keys::Down, keys::Down, keys::F3, keys::Enter});
  EXPECT_EQ(said, (std::vector<std::string>{"Welcome, traveller!", "Mind the water.", "",
                                            "What people said, newest first:", "Hermit:"}));
}

TEST_F(PlainReading, TheHelpComesOnTheStatusLine) {
  writeFile("help.dat", "$Index\r\n&HELP\r\n!Keys;The keys\r\n*\r\n$Keys\r\nArrows walk\r\n*\r\n");
  startOnTheBoard(hermitsShore());
  playKeys({keys::F1, keys::F3, keys::Down, keys::F3, keys::Enter, keys::F3, keys::Esc});
  EXPECT_EQ(said, (std::vector<std::string>{"HELP", "The keys", "Arrows walk"}));
}

// A message is written once in white and stays as it is while its colours would step, while the
// board is drawn again under it, and after it has had its time; the next one takes its place
// whole.
TEST_F(PlainReading, AMessageIsWrittenOnceAndStays) {
  startOnTheBoard(hermitsShore());
  press(keys::Down);
  tick();
  EXPECT_EQ(statusLine(), "Your way is blocked by water!");
  const std::vector<ScreenCell> shown = statusCells();
  EXPECT_EQ(shown[0].foreground, 15);
  for (int n = 0; n < 2000; ++n) {
    tick();
    if (n == 100) press(keys::Left);
    ASSERT_EQ(statusCells(), shown) << "tick " << n;
  }
  EXPECT_FALSE(game.messagePending);
  postMessage(game, "Hi");
  tick();
  EXPECT_EQ(statusLine(), "Hi");
}

}  // namespace
}  // namespace tarn::test
