/*
 * Writes small board files into a temporary folder, reads the folder back as a map of boards and
 * links, and compares the map's text, the adventure check's findings and the editor's map window
 * with what those boards should give. Boards come from a plan whose objects send the player on
 * with #board, so each test describes a folder by its links. The tests that call the map directly
 * read the current folder, so the temporary folder has to exist before the first board is written.
 * The window tests instead press keys in the editor and look at the board, the note and the screen
 * that result.
 */
#include "editor/adventure_map.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "editor/adventure_check.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

// Each sender becomes an object whose script sends the player to its target when touched. An empty
// list gives a board that leads nowhere, which is how these tests end a route.
BoardPlan boardSending(const std::string& title,
                       std::vector<std::pair<std::string, std::string>> senders) {
  BoardPlan plan;
  plan.title = title;
  // Senders stand side by side on row 5 from column 10, in list order, so items placed on that row
  // must stay left of column 10.
  int x = 10;
  for (const auto& [object, target] : senders) {
    plan.objects.push_back({object, x++, 5, 15, 0, 1, {";touch", "#board " + target, "#end"}});
  }
  return plan;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(AdventureMap, ListsTheBoardsInRouteOrderWithTheirLinks) {
  InTempDir folder;
  boardSending("Gate", {{"Porter", "yard"}}).writeTo("start.tbk");
  boardSending("Yard", {{"Groom", "hall.tmk"}, {"Child", "start"}}).writeTo("yard.tbk");
  boardSending("Hall", {{"Steward", "cellar"}}).writeTo("hall.tmk");
  boardSending("Attic", {{"Ghost", "yard"}}).writeTo("attic.tbk");
  // Lies beside the boards and must not turn up in the map.
  std::ofstream("notes.txt") << "not a board";
  std::vector<std::string> opens;
  const std::vector<std::string> lines = adventureMapLines(readAdventureMap("."), &opens);
  // Entry i belongs to line i of the text below. The tenth is empty because that line links to the
  // missing cellar, while a problem line or the ending line opens the board it stands under.
  EXPECT_EQ(opens,
            (std::vector<std::string>{"start.tbk", "yard.tbk", "yard.tbk", "yard.tbk", "hall.tmk",
                                      "start.tbk", "start.tbk", "attic.tbk", "hall.tmk", "",
                                      "yard.tbk", "hall.tmk", "hall.tmk", "attic.tbk", "yard.tbk"}))
      << "Enter on a line opens its board; a missing one opens nothing";
  // Boards follow the links from start.tbk: yard, then hall. Attic sorts first by name but comes
  // last, as no board leads to it. Hall counts as an ending because its only link goes to a
  // missing board.
  EXPECT_EQ(joined(lines),
            "start.tbk  Gate\n"
            "  -> yard.tbk  (Porter)\n"
            "  <- yard.tbk\n"
            "yard.tbk  Yard\n"
            "  -> hall.tmk  (Groom)\n"
            "  -> start.tbk  (Child)\n"
            "  <- start.tbk\n"
            "  <- attic.tbk\n"
            "hall.tmk  Hall\n"
            "  -> cellar  (Steward)  missing\n"
            "  <- yard.tbk\n"
            "  ! Steward (1), line 2 \"#board cellar\": #board: no board file cellar in this "
            "folder\n"
            "  (the adventure ends here)\n"
            "attic.tbk  Attic  (nothing leads here)\n"
            "  -> yard.tbk  (Ghost)\n");
}

// The game reads every line of a script, the last one too.
TEST(AdventureMap, ALinkOnTheScriptsLastLineCounts) {
  InTempDir folder;
  BoardPlan gate;
  // Written out by hand because boardSending would put #end after the link, and the link would no
  // longer be the last line.
  gate.objects = {{"Porter", 10, 5, 15, 0, 1, {";touch", "#board yard"}}};
  gate.writeTo("start.tbk");
  boardSending("Yard", {}).writeTo("yard.tbk");
  const std::vector<MapBoard> boards = readAdventureMap(".");
  // The size is asserted, not just expected, so that a short list stops the test before it is
  // indexed.
  ASSERT_EQ(boards.size(), 2u);
  ASSERT_EQ(boards[0].sendsTo.size(), 1u);
  EXPECT_EQ(boards[0].sendsTo[0].target, "yard.tbk");
  EXPECT_TRUE(boards[1].reached);
}

TEST(AdventureMap, NamesTheObjectsByTheirScriptsNameLine) {
  InTempDir folder;
  BoardPlan gate;
  // The object's own name differs from the @ line, so the result shows which of the two was used.
  gate.objects = {{"noname", 10, 5, 15, 0, 1, {"@Porter", ";touch", "#board yard", "#end"}}};
  gate.writeTo("start.tbk");
  boardSending("Yard", {}).writeTo("yard.tbk");
  const std::vector<MapBoard> boards = readAdventureMap(".");
  ASSERT_EQ(boards.size(), 2u);
  ASSERT_EQ(boards[0].sendsTo.size(), 1u);
  EXPECT_EQ(boards[0].sendsTo[0].objectName, "Porter");
}

// A folder of more boards than the file picker lists: every one is on the map, the start of the
// route among them although it sorts after the others.
TEST(AdventureMap, TakesEveryBoardOfTheFolder) {
  InTempDir folder;
  boardSending("Gate", {{"Porter", "b001"}}).writeTo("start.tbk");
  for (int n = 1; n <= 120; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "b%03d", n);
    char next[16];
    std::snprintf(next, sizeof next, "b%03d", n + 1);
    // Board n leads to n + 1, as b001 to b002, and b120 sends nobody, so the chain has one ending.
    boardSending(name, n < 120 ? std::vector<std::pair<std::string, std::string>>{{"Guide", next}}
                               : std::vector<std::pair<std::string, std::string>>{})
        .writeTo(std::string(name) + ".tbk");
  }
  const std::vector<MapBoard> boards = readAdventureMap(".");
  ASSERT_EQ(boards.size(), 121u);
  EXPECT_EQ(boards.front().file, "start.tbk");
  // Route order puts b120 last, where sorting by name would put start.tbk.
  EXPECT_EQ(boards.back().file, "b120.tbk");
  EXPECT_TRUE(
      std::all_of(boards.begin(), boards.end(), [](const MapBoard& b) { return b.reached; }));
  EXPECT_EQ(checkAdventure(boards).summary,
            "121 boards checked, no problems; the adventure ends on b120.tbk");
}

// The whole adventure's check names each problem with its board and place, in route order.
TEST(AdventureCheck, NamesEveryProblemWithItsBoardAndPlace) {
  InTempDir folder;
  boardSending("Gate", {{"Porter", "yard"}}).writeTo("start.tbk");
  BoardPlan yard = boardSending("Yard", {{"Child", "start"}, {"Groom", "stable"}});
  // The one yellow key at 7, 5 covers the door at 8, 5, so only the second yellow door, at 9, 5,
  // is reported. The last door is on row 6 because the Child stands at 10, 5.
  yard.items = {{ItemKind::Key, 5, 5, 9},   {ItemKind::Door, 6, 5, 1},  {ItemKind::Key, 7, 5, 14},
                {ItemKind::Door, 8, 5, 14}, {ItemKind::Door, 9, 5, 14}, {ItemKind::Door, 10, 6, 2}};
  yard.keys = {0, -1, 0, 0, 0};
  yard.writeTo("yard.tbk");
  boardSending("Attic", {{"Ghost", "yard"}}).writeTo("attic.tbk");
  const AdventureCheck check = checkAdventure(readAdventureMap("."));
  // Gate and Yard send the player to each other, so the route has no ending. That finding concerns
  // the whole adventure and comes after those of the single boards.
  EXPECT_EQ(
      check.problems,
      (std::vector<std::string>{
          "yard.tbk: Groom (2), line 2 \"#board stable\": #board: no board file stable in "
          "this folder",
          "yard.tbk: key at 5, 5: colour 9 is not a key colour",
          "yard.tbk: door at 6, 5: no blue key on this board to open it",
          "yard.tbk: door at 9, 5: 2 yellow doors but 1 yellow key on this board: a key opens "
          "one door",
          "attic.tbk: nothing leads here: no board on the route sends the player to it",
          "start.tbk: the adventure never ends: every board on its route sends the player on",
      }))
      << "the green door opens with the green key held at the start";
  EXPECT_EQ(check.summary, "3 boards checked, 6 problems");
  const std::vector<std::string> lines = adventureMapLines(readAdventureMap("."));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  ! key at 5, 5: colour 9 is not a key colour"),
            lines.end())
      << "the map shows the board's problems too";
}

TEST(AdventureCheck, AFolderWithoutAStartBoardHasNoAdventure) {
  InTempDir folder;
  boardSending("One", {{"A", "two"}}).writeTo("one.tbk");
  boardSending("Two", {}).writeTo("two.tbk");
  const AdventureCheck check = checkAdventure(readAdventureMap("."));
  // The missing start is the only problem: one.tbk is not also reported as a board nothing leads
  // to.
  EXPECT_EQ(check.problems,
            std::vector<std::string>{"start.tbk: missing: the adventure starts on it"});
  EXPECT_EQ(check.summary, "2 boards checked, 1 problem");
}

TEST(AdventureMap, WithoutAStartBoardTheRouteBeginsWhereNothingLeads) {
  InTempDir folder;
  boardSending("One", {{"A", "two"}}).writeTo("one.tbk");
  boardSending("Two", {}).writeTo("two.tbk");
  const std::vector<MapBoard> boards = readAdventureMap(".");
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0].file, "one.tbk");
  EXPECT_TRUE(boards[0].reached && boards[1].reached);
}

class MapWindow : public EditorTest {
 protected:
  InTempDir folder;
  // The folder member is already constructed when this runs, so both boards land in the temporary
  // folder.
  void SetUp() override {
    boardSending("Gate", {{"Porter", "yard"}}).writeTo("start.tbk");
    boardSending("Yard", {}).writeTo("yard.tbk");
  }
};

TEST_F(MapWindow, EnterOpensTheBoardOnTheTopRow) {
  startIdle();
  // The map's lines are start.tbk, its link to yard.tbk, then yard.tbk itself, so two Downs reach
  // the third.
  press({"m", keys::Down, keys::Down, keys::Enter});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Yard");
}

TEST_F(MapWindow, EscClosesItAndEnterOnAMissingBoardOpensNothing) {
  // Replaces the start board from SetUp, so that the map's third line is the link to the missing
  // cellar.
  boardSending("Gate", {{"Porter", "yard"}, {"Ghost", "cellar"}}).writeTo("start.tbk");
  startIdle();
  press({"m", keys::Esc, keys::Right});
  resumeIdle();
  EXPECT_EQ(display().cursorX, 40) << "Esc closed the map, and the arrow moved the cursor";
  press({"m", keys::Down, keys::Down, keys::Enter});
  resumeIdle();  // the map still waits
  EXPECT_EQ(shownRow(5, 11, 41), ">  -> cellar  (Ghost)  missing ");
  EXPECT_EQ(board().boardName, "Room");
}

TEST_F(MapWindow, UnsavedChangesAreKeptWhenTheDesignerGoesOn) {
  startIdle();
  // Space changes the board first, so Enter on start.tbk raises the question that n declines.
  press({" ", "m", keys::Enter, "n"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Room");
  EXPECT_EQ(note(), "Not opened: the board has unsaved changes");
  EXPECT_FALSE(std::filesystem::exists("unsaved.tmk"));
  // No new edit is needed: after the refusal the board still has its unsaved change, so the
  // question comes again.
  press({"m", keys::Enter, "y"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Gate");
  EXPECT_EQ(note(), "Unsaved changes kept in unsaved.tmk");
  Board kept;
  resetBoard(kept, Program::Game);
  loadBoard(kept, "unsaved.tmk", Program::Game);
  EXPECT_EQ(kept.boardName, "Room");
  // The wall that Space drew at the cursor's first place, 39, 7, shows that the kept file holds
  // the edit and not just the board's name.
  EXPECT_EQ(kept.cells[39][7].kind, TerrainKind::Normal);
}

}  // namespace
}  // namespace tarn::test
