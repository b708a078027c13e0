// "#board": an object sends the player on to another board of the folder the board came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_menu.h"
#include "game/message.h"
#include "scripted_board.h"
#include "scripts/object_scripts.h"
#include "tests/game/game_fixture.h"
#include "tests/support/hostile_files.h"
#include "tests/support/page_dump.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

BoardPlan titled(const std::string& title, std::vector<BoardPlan::ObjectAt> objects = {}) {
  BoardPlan plan;
  plan.title = title;
  plan.objects = std::move(objects);
  return plan;
}

// The board in play lies in boards/, among boards and files in and around that folder.
class BoardCommand : public ScriptedBoard {
 protected:
  BoardCommand() {
    fs::create_directories("boards/sub");
    fs::create_directories("boards/dir.tbk");
    // "...tbk" is what ".." becomes once the extension is added, so refusing "#board .." cannot
    // rest on a missing file. Mixed.tbk and mixed.tbk differ only in case, so the file system has
    // to keep them apart.
    for (const auto& [file, title] : std::vector<std::pair<std::string, std::string>>{
             {"outside.tbk", "Outside"},
             {"boards/sub/inner.tbk", "Inner"},
             {"boards/notes.txt", "Notes"},
             {"boards/...tbk", "Dots"},
             {"boards/next.tbk", "Next"},
             {"boards/deep.tmk", "Deep"},
             {"boards/Mixed.tbk", "Mixed"},
             {"boards/mixed.tbk", "Lower case"},
         }) {
      titled(title).writeTo(file);
    }
    plantLinks();
    game.boardFolder.path = fs::current_path() / "boards";
  }

  // Links that lead out of the folder, links that stay in it or come back into it, and every
  // kind of file that is not a board.
  static void plantLinks() {
    fs::create_directories("elsewhere");
    titled("Elsewhere").writeTo("elsewhere/far.tbk");
    // Each pair is the link, then its target. A relative target is resolved from the link's own
    // folder, so "../outside.tbk" inside boards/ means the file beside boards/. hop.tbk passes
    // through a second link and ends outside; back.tbk also leaves the folder, but its second link
    // leads back to next.tbk.
    for (const auto& [link, target] : std::vector<std::pair<std::string, std::string>>{
             {"boards/passwd.tbk", "/etc/passwd"},
             {"boards/environ.tbk", "/proc/self/environ"},
             {"boards/away.tbk", "../outside.tbk"},
             {"boards/absolute.tbk", (fs::current_path() / "outside.tbk").string()},
             {"boards/folder.tbk", "../elsewhere"},
             {"boards/hop.tbk", "../hop_out.tbk"},
             {"hop_out.tbk", "elsewhere/far.tbk"},
             {"boards/back.tbk", "../back_in.tbk"},
             {"back_in.tbk", "boards/next.tbk"},
             {"boards/chain.tbk", "chain2.tbk"},
             {"boards/chain2.tbk", "./sub/../next.tbk"},
             {"boards/sibling.tbk", "next.tbk"},
             {"boards/down.tbk", "sub/inner.tbk"},
         }) {
      fs::create_symlink(target, link);
    }
    // Each kind is planted under its own name with the board extension, and the refused cases
    // below ask for them by those names, such as "#board fifo".
    for (HostileKind kind : hostileKinds)
      plantHostile(kind, "boards/" + hostileName(kind) + ".tbk");
  }

  // A board whose one object runs the line, then gives a round, then waits.
  void loadSender(const std::string& line) {
    BoardPlan plan = boardWith(scriptedObject(10, 5, {line, "#give ammo 1", "#end"}));
    plan.title = "Here";
    load(plan);
  }

  // Joins the dumps of all the pages, so a comparison also notices a change on a page that is not
  // being shown.
  std::string pages() const {
    std::string text;
    for (int page = 0; page < pageCount; ++page) text += dumpPage(screen, page);
    return text;
  }
};

struct RefusedCase {
  std::string line;
  std::string name;  // as the message shows it
  // GoogleTest finds this function by argument type and prints the script line for a failing case
  // instead of the raw bytes of the struct.
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class Refused : public BoardCommand, public ::testing::WithParamInterface<RefusedCase> {};

// The first tick runs the #board line: the message is set and pending, but nothing is drawn yet,
// so the pages and colours must match the copies taken before it. The second tick must run the
// #give line, which shows that a refusal neither stops nor restarts the script.
TEST_P(Refused, ChangesNothingButTheMessage) {
  loadSender(GetParam().line);
  const Board before = game.board;
  const std::string pagesBefore = pages();
  const int foreground = screen.foreground();
  const int background = screen.background();
  tick(1);
  EXPECT_EQ(game.messageText, "Board not found: " + GetParam().name);
  EXPECT_TRUE(game.messagePending);
  EXPECT_EQ(game.boardsSent, 0);
  EXPECT_EQ(game.board.boardName, "Here");
  EXPECT_EQ(pages(), pagesBefore);
  EXPECT_EQ(screen.foreground(), foreground);
  EXPECT_EQ(screen.background(), background);
  EXPECT_EQ(std::pair(player().x, player().y), std::pair(before.player.x, before.player.y));
  tick(1);
  EXPECT_EQ(player().ammo, before.player.ammo + 1) << "the script goes on with its next line";
}

// The message shows the name as typed, without the blanks around it and with no extension added. A
// name with a slash is refused even when the file exists, as with sub/inner.tbk, and NEXT does not
// find next.tbk because case counts. Links are refused by where they end: away, absolute and hop
// all lead to boards outside the folder.
INSTANTIATE_TEST_SUITE_P(
    BoardCommand, Refused,
    ::testing::Values(
        RefusedCase{"#board ../outside", "../outside"},
        RefusedCase{"#board ../outside.tbk", "../outside.tbk"},
        RefusedCase{"#board sub/inner.tbk", "sub/inner.tbk"},
        RefusedCase{"#board sub/inner", "sub/inner"}, RefusedCase{"#board missing", "missing"},
        RefusedCase{"#board   missing  ", "missing"}, RefusedCase{"#board notes.txt", "notes.txt"},
        RefusedCase{"#board ..", ".."}, RefusedCase{"#board .", "."},
        RefusedCase{"#board dir.tbk", "dir.tbk"}, RefusedCase{"#board", ""},
        RefusedCase{"#board NEXT", "NEXT"}, RefusedCase{"#board passwd", "passwd"},
        RefusedCase{"#board environ", "environ"}, RefusedCase{"#board away", "away"},
        RefusedCase{"#board absolute", "absolute"}, RefusedCase{"#board folder", "folder"},
        RefusedCase{"#board hop", "hop"}, RefusedCase{"#board fifo", "fifo"},
        RefusedCase{"#board link_to_zero", "link_to_zero"},
        RefusedCase{"#board link_to_folder", "link_to_folder"},
        RefusedCase{"#board device", "device"}, RefusedCase{"#board sparse_8GB", "sparse_8GB"},
        RefusedCase{"#board link_loop", "link_loop"}),
    [](const auto& info) { return caseName(info.param.line, info.index); });

// The path names a real board in the right folder, so only its being absolute can cause the
// refusal.
TEST_F(BoardCommand, AnAbsoluteNameIsRefusedEvenForABoardOfTheFolder) {
  const std::string path = (fs::current_path() / "boards" / "next.tbk").string();
  loadSender("#board " + path);
  tick(1);
  EXPECT_EQ(game.messageText, "Board not found: " + path);
  EXPECT_EQ(game.board.boardName, "Here");
}

// The screen keeps bytes as cells, so a name full of control characters shows as their glyphs.
TEST_F(BoardCommand, ARefusedNameShowsAsGlyphsOnly) {
  loadSender("x");
  // Set in the loaded board, so the control bytes need not pass through a board file. The final
  // carriage return is not trimmed as a blank; it stays in the name and shows as the last glyph.
  // The message fills columns 3 to 25: 17 cells of fixed text and 6 of name.
  setScript(1, {"#board \x1b[2J\x07\x0d"});
  tick(1);
  showMessage(game, game.messageText);
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 25), "Board not found: ←[2J•♪");
}

struct LoadedCase {
  std::string line;
  std::string title;
  friend void PrintTo(const LoadedCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class Loaded : public BoardCommand, public ::testing::WithParamInterface<LoadedCase> {};

// The title tells which file was opened, since each board in the folder has its own. The banner
// starts in column 3 and adds eight characters to the title, so it ends in column 10 plus the
// title's length: "Next" takes columns 3 to 14.
TEST_P(Loaded, NamesTheBoardByOpensRules) {
  loadSender(GetParam().line);
  tick(1);
  EXPECT_EQ(game.board.boardName, GetParam().title);
  EXPECT_EQ(game.boardsSent, 1);
  EXPECT_FALSE(game.messagePending);
  EXPECT_EQ(shownText(18, 3, 10 + static_cast<int>(GetParam().title.size())),
            "<<< " + GetParam().title + " >>>");
}

// The command word may be in any case, but the file name may not: Mixed and mixed.tbk open
// different boards. A link is accepted when it ends inside the folder, even if it goes out and
// comes back as back does, and down may reach sub/inner.tbk although that path cannot be typed.
INSTANTIATE_TEST_SUITE_P(
    BoardCommand, Loaded,
    ::testing::Values(LoadedCase{"#board next", "Next"}, LoadedCase{"#BOARD next", "Next"},
                      LoadedCase{"#Board   next.tbk  ", "Next"},
                      LoadedCase{"#board deep.tmk", "Deep"}, LoadedCase{"#board Mixed", "Mixed"},
                      LoadedCase{"#board mixed.tbk", "Lower case"},
                      LoadedCase{"#board sibling", "Next"}, LoadedCase{"#board chain", "Next"},
                      LoadedCase{"#board back", "Next"}, LoadedCase{"#board down", "Inner"}),
    [](const auto& info) { return caseName(info.param.line, info.index); });

// The board brings its place, its keys and its terrain; the player's values come along, so
// the adventure keeps one score.
TEST_F(BoardCommand, TheNewBoardBringsItsPlaceAndKeysAndThePlayersValuesCarryOver) {
  // Health, maximum health, ammo and score in this file all differ from the player's, so a value
  // taken from the wrong side would show.
  BoardPlan next = titled("Next");
  next.startX = 40;
  next.startY = 9;
  next.health = 30;
  next.maxHealth = 60;
  next.ammo = 7;
  next.score = 250;
  next.keys = {0, -1, 0, 0, 0};
  next.cells.push_back({3, 3, TerrainKind::Solid, 6});
  next.writeTo("boards/next.tbk");
  BoardPlan here = boardWith(scriptedObject(10, 5, {"#board next"}));
  here.ammo = 3;
  here.health = 85;
  here.maxHealth = 112;
  here.keys = {-1, 0, 0, 0, 0};
  load(here);
  player().gems = 4;
  player().torches = 6;
  player().score = 90;

  tick(1);
  EXPECT_EQ(player().x, 40);
  EXPECT_EQ(player().y, 9);
  EXPECT_EQ(player().health, 85);
  EXPECT_EQ(player().maxHealth, 112);
  EXPECT_EQ(player().ammo, 3);
  EXPECT_EQ(player().score, 90);
  // The plan lists five keys and the player holds six slots, with slot 0 left at zero, so the
  // plan's second key is found at index 2. The key held on the old board, at index 1, is gone.
  EXPECT_EQ(player().keys, (std::array<int16_t, 6>{0, 0, -1, 0, 0, 0}));
  EXPECT_EQ(player().gems, 4);
  EXPECT_EQ(player().torches, 6);
  EXPECT_EQ(game.board.objectCount, 0);
  EXPECT_EQ(game.board.cells[3][3].kind, TerrainKind::Solid);
  // The screen is addressed by row and column, each one more than the cell's y and x: cell 3,3
  // shows at 4,4, and the player at x 40, y 9 shows at row 10, column 41.
  EXPECT_EQ(shown(4, 4).character, 219);
  EXPECT_EQ(shown(10, 41).character, 2) << "the player on the new start";
  EXPECT_EQ(shownText(16, 3, 62), "Health:    85/  112    Ammo:     3    Player (x, y): 40 /  9");
  EXPECT_EQ(shownText(17, 3, 47), "Score:    90    Torches:     6    Gems:     4");
  // The spare page must carry the new values as well, or switching to it would bring back the old
  // board's status.
  EXPECT_EQ(rowText(screen, sparePage, 16, 3, 36), "Health:    85/  112    Ammo:     3");
}

// Of two objects sending the player away in one tick the first wins; nothing of the old board
// runs after it, nor anything of the new board before the next tick.
TEST_F(BoardCommand, TheFirstSenderEndsTheRound) {
  titled("Next", {scriptedObject(20, 5, {"#give torch 3", "#end"}),
                  scriptedObject(21, 5, {"#give torch 4", "#end"})})
      .writeTo("boards/next.tbk");
  BoardPlan here;
  // Objects run in this order. The first sends the player away, so the second must not give its 5
  // torches and the third must not load Deep over Next.
  here.objects = {scriptedObject(10, 5, {"#board next"}),
                  scriptedObject(11, 5, {"#give torch 5", "#end"}),
                  scriptedObject(12, 5, {"#board deep.tmk"})};
  load(here);
  const int torches = player().torches;
  tick(1);
  EXPECT_EQ(game.board.boardName, "Next");
  EXPECT_EQ(game.boardsSent, 1);
  EXPECT_EQ(player().torches, torches);
  EXPECT_EQ(object(1).currentLine, 0);
  EXPECT_EQ(object(2).currentLine, 0);
  tick(1);
  EXPECT_EQ(player().torches, torches + 7);
}

// Through the real game: the board opened from a folder with the menu sends the player to the
// board beside it, though the picker has since walked elsewhere.
class BoardCommandInPlay : public GameTest {
 protected:
  BoardCommandInPlay() { installObjectScheduler(game); }
};

// The player starts at 5,5 beside the object at 6,5, so one step right touches it and runs the
// line after ";touch". The board of the same name in the starting folder is a decoy: it would load
// if #board looked in the current folder and not in levels/.
TEST_F(BoardCommandInPlay, LooksInTheFolderTheBoardWasOpenedFrom) {
  fs::create_directories("levels");
  BoardPlan gate = titled("Gate", {scriptedObject(6, 5, {"#end", ";touch", "#board beyond"})});
  gate.startX = 5;
  gate.startY = 5;
  gate.writeTo("levels/gate.tbk");
  BoardPlan beyond = titled("Beyond");
  beyond.startX = 30;
  beyond.writeTo("levels/beyond.tbk");
  titled("Wrong folder").writeTo("beyond.tbk");
  start(10);
  player().torches = 2;
  // <..> <.> <levels> beyond.tbk, then in levels: <..> <.> beyond.tbk gate.tbk.
  for (const std::string& key : {keys::F2, std::string("o"), keys::Down, keys::Down, keys::Enter,
                                 keys::Down, keys::Down, keys::Down, keys::Enter}) {
    screen.pressKey(key);
  }
  tick();
  ASSERT_EQ(board().boardName, "Gate");
  // Opens the picker again, takes its first entry, <..>, to go back up, and leaves without
  // choosing a board. The current folder is then the starting one, while Gate is still in play.
  for (const std::string& key : {keys::F2, std::string("o"), keys::Enter, keys::Esc}) {
    screen.pressKey(key);
  }
  tick();
  ASSERT_EQ(fs::current_path(), here.dir().path());

  press(keys::Right);
  tickUntil([&] { return game.boardsSent > 0; }, 10);
  EXPECT_EQ(board().boardName, "Beyond");
  // Only startX was set for Beyond, so the 1 is the plan's default row.
  EXPECT_EQ(playerAt(), std::pair(30, 1));
  EXPECT_EQ(player().torches, 2);
  EXPECT_EQ(game.lastDirection, Direction::Right);
  EXPECT_EQ(rowText(screen, gamePage, 18, 3, 16), "<<< Beyond >>>");
}

}  // namespace
}  // namespace tarn::test
