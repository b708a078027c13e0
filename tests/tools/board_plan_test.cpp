// A board's plan: read from its text into the board it makes, refused with one line when broken,
// and written from a board file such as the editor saves.
#include "tools/boards/board_plan.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tools/boards/sample_boards.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

using plans::PlanReading;

// A map of 13 rows of 78 between bars: the rows given, filled out with blanks.
std::string mapRows(std::vector<std::string> rows) {
  // Both resizes fix the size whatever the caller gives: missing rows become empty strings and
  // then 78 blanks, and a row that is too long is cut. The yard gives 4 rows, so 9 blank ones
  // follow.
  rows.resize(boardHeight);
  std::string text;
  for (std::string& row : rows) {
    row.resize(boardWidth, ' ');
    text += "|" + row + "|\n";
  }
  return text;
}

// A yard: a wall round it, water with a ruffian by it, the hermit by a door, a gem in a fake
// tree, and a signpost that no cell holds.
const std::string yardPlan =
    "tarnwick board plan 1\n"
    "# The yard, for the tests.\n"
    "file yard.tbk\n"
    "title The Yard\n"
    "health 50 80\n"
    "ammo 3\n"
    "score 120\n"
    "keys green magenta\n"
    "\n"
    "map\n" +
    mapRows({
        "#####",
        "#@ a#  ~~r",
        "#0 k#  ~~r",
        "###^#",
    }) +
    "\n"
    "legend\n"
    "[#] normal light-grey\n"
    "[ ] space\n"
    "[~] water light-blue on blue\n"
    "[r] ruffian light-red\n"
    "[a] ammo cyan + torch 14\n"
    "[k] door blue\n"
    "[^] fake green + gem light-cyan\n"
    "[0] object 1\n"
    "[@] player\n"
    "\n"
    "object 1 Hermit\n"
    "glyph 1\n"
    "colour light-green\n"
    "script\n"
    "| @Hermit\n"
    "| #end\n"
    "|\n"
    "| $Hello,   traveller!\n"
    "\n"
    "# A note between the objects.\n"
    "object 2 Signpost\n"
    "glyph 24\n"
    "colour 200 on brown\n"
    "script\n"
    "| $Nowhere.\n";

// Serves items, creatures and objects alike, since it needs nothing but x and y, and lets one
// comparison show both numbers when it fails.
template <typename Record>
std::string where(const Record& record) {
  return std::to_string(record.x) + "," + std::to_string(record.y);
}

// Reads the yard and checks each part of the result against the map, counting columns and rows
// from 1. The error is asserted first because the board pointer is null when a plan is refused.
TEST(BoardPlan, MakesTheBoardItsMapAndLegendDescribe) {
  const PlanReading reading = plans::readBoardPlan(yardPlan);
  ASSERT_EQ(reading.error, "");
  ASSERT_NE(reading.planned.board, nullptr);
  const Board& board = *reading.planned.board;
  EXPECT_EQ(reading.planned.fileName, "yard.tbk");
  EXPECT_EQ(reading.planned.notes, std::vector<std::string>{"# The yard, for the tests."});
  EXPECT_EQ(board.boardName, "The Yard");
  EXPECT_EQ(board.player.health, 50);
  EXPECT_EQ(board.player.maxHealth, 80);
  EXPECT_EQ(board.player.ammo, 3);
  EXPECT_EQ(board.player.score, 120);
  // The slots follow the colour numbers and slot 0 stays clear: green sets slot 2 and magenta slot
  // 5, each to -1.
  EXPECT_EQ(board.player.keys, (std::array<int16_t, 6>{0, 0, -1, 0, 0, -1}));
  EXPECT_EQ(board.player.x, 2);
  EXPECT_EQ(board.player.y, 2);

  // Cells are indexed by column first, then row. In the yard's second row, "#@ a#  ~~r", the first
  // ~ is the eighth symbol, hence cells[8][2].
  EXPECT_EQ(board.cells[1][1], (Cell{TerrainKind::Normal, 7, 0}));
  EXPECT_EQ(board.cells[8][2], (Cell{TerrainKind::Water, 9, 1}));
  EXPECT_EQ(board.cells[4][4], (Cell{TerrainKind::Fake, 2, 0}));
  EXPECT_EQ(board.cells[78][13], (Cell{TerrainKind::Space, 0, 0}));
  EXPECT_EQ(board.cells[4][2], (Cell{TerrainKind::Space, 0, 0}));  // under the ammunition

  // Items and creatures in the order the map is read, row by row.
  ASSERT_EQ(board.itemCount, 4);
  // One symbol can place several things: [a] stands for ammo and a torch, so cell 4,2 yields items
  // 1 and 2 in the order the legend names them. The gem in the fake tree comes last because its
  // row is read last.
  EXPECT_EQ(board.items[1], (Item{3, 0, 4, 2, ItemKind::Ammo}));
  EXPECT_EQ(board.items[2], (Item{14, 0, 4, 2, ItemKind::Torch}));
  EXPECT_EQ(board.items[3], (Item{1, 0, 4, 3, ItemKind::Door}));
  EXPECT_EQ(board.items[4], (Item{11, 0, 4, 4, ItemKind::Gem}));
  ASSERT_EQ(board.creatureCount, 2);
  EXPECT_EQ(board.creatures[1].kind, CreatureKind::Ruffian);
  EXPECT_EQ(board.creatures[1].foreground, 12);
  EXPECT_EQ(board.creatures[1].alive, 1);
  EXPECT_EQ(where(board.creatures[2]), "10,3");

  ASSERT_EQ(board.objectCount, 2);
  const BoardObject& hermit = board.objects[1];
  // The board keeps names filled out to 15 characters, so "Hermit" carries nine blanks.
  EXPECT_EQ(hermit.name, "Hermit         ");
  EXPECT_EQ(where(hermit), "2,3");
  EXPECT_EQ(hermit.glyph, 1);
  EXPECT_EQ(hermit.foreground, 10);
  EXPECT_EQ(hermit.active, 1);
  // The bare "|" counts as a script line and reads as an empty one. The run of blanks inside the
  // greeting must survive too, since only blanks at a line's ends are refused.
  ASSERT_EQ(hermit.lineCount, 4);
  EXPECT_EQ(board.scriptLines[1][1], "@Hermit");
  EXPECT_EQ(board.scriptLines[1][3], "");
  EXPECT_EQ(board.scriptLines[1][4], "$Hello,   traveller!");
  const BoardObject& signpost = board.objects[2];
  // No legend line names object 2, so it has no place on the grid and sits at 0,0, but it still
  // counts and keeps its script.
  EXPECT_EQ(where(signpost), "0,0");
  // A colour may be a number as well as a name, and a number above 15 is kept as given.
  EXPECT_EQ(signpost.foreground, 200);
  EXPECT_EQ(signpost.background, 6);
  EXPECT_EQ(signpost.lineCount, 1);
}

// The yard's plan with one line replaced (or, with an empty `with`, taken out).
std::string yardWith(const std::string& line, const std::string& with) {
  // Works on a copy, so that each change starts from the whole yard. The newline is part of the
  // search, so `line` must reach the end of its line, and taking a line out leaves no blank one
  // behind.
  std::string text = yardPlan;
  const size_t at = text.find(line + "\n");
  // Prints the text that was not found, because the replace below throws when the position is
  // npos.
  EXPECT_NE(at, std::string::npos) << line;
  text.replace(at, line.size() + 1, with.empty() ? "" : with + "\n");
  return text;
}

// The number of the line's last occurrence.
std::string lineOf(const std::string& text, const std::string& line) {
  const size_t at = text.rfind(line + "\n");
  return std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
}

// Each case changes one place in the yard and leaves the rest valid, so the reader has a single
// fault to report. A refused plan must give its message and no board.
TEST(BoardPlan, RefusesABrokenPlanWithOneLine) {
  // The error follows "line <n>: ", n the line of `at` (of `with` when `at` is empty), unless
  // `at` is "-": a fault of the whole plan.
  struct Case {
    std::string line, with, error, at = "";
  };
  // Rows 2 and 3 as mapRows writes them: 10 symbols and 68 blanks make the 78 between the bars.
  // They must match the yard exactly, or yardWith finds nothing to replace.
  const std::string row2 = "|" + std::string("#@ a#  ~~r") + std::string(68, ' ') + "|";
  const std::string row3 = "|" + std::string("#0 k#  ~~r") + std::string(68, ' ') + "|";
  const Case cases[] = {
      {"tarnwick board plan 1", "tarnwick board plan 2",
       "a plan begins with \"tarnwick board plan 1\""},
      {row2, "|#@ a#  ~~Q" + std::string(68, ' ') + "|", "the legend lacks [Q]"},
      {row2, "|#@ a#" + std::string(60, ' ') + "|", "a map row is 78 symbols between bars"},
      {row2, "", "the map has 12 rows of 13", "-"},
      {row3, "|#0 k#  ~~@" + std::string(68, ' ') + "|", "the map has two player's starts", "-"},
      {row3, "|#0 k#  ~~0" + std::string(68, ' ') + "|", "object 1 stands on the map twice", "-"},
      {row2, "|# ", "a map row is 78 symbols between bars"},
      {"[r] ruffian light-red", "[r] ruffian purple", "\"purple\" is no colour"},
      {"[r] ruffian light-red", "[r] ruffian red on",
       "a colour is followed by nothing or by \"on\" and a colour"},
      {"[r] ruffian light-red", "[r] dragon", "\"dragon\" is no terrain, item, creature or object"},
      {"[r] ruffian light-red", "[r] ruffian + + gem", "\"+\" stands between two things"},
      {"[r] ruffian light-red", "[r] water + solid", "a cell has one terrain"},
      {"[r] ruffian light-red", "[r] creature x", "creature takes the number of its kind"},
      {"[r] ruffian light-red", "[r] object 3", "the legend names object 3, which the plan lacks",
       "-"},
      {"[r] ruffian light-red", "[#] ruffian", "the legend gives [#] twice"},
      {"[r] ruffian light-red", "[r]ruffian",
       "a legend line is \"[<symbol>] <what stands there>\""},
      {"object 2 Signpost", "object 3 Signpost", "the next object is object 2"},
      {"object 2 Signpost", "object 2 A signpost, too long",
       "an object's name is longer than 15 characters"},
      {"glyph 24", "glyph 256", "glyph takes a character code 0..255"},
      {"| #end", "#end", "a script line starts with \"| \""},
      {"| #end", "| #end ", "a script line begins or ends with a blank, which a board file drops"},
      {"| #end", "|  #end", "a script line begins or ends with a blank, which a board file drops"},
      {"title The Yard", "title The\x1b[2JYard", "the title holds a control character"},
      {"ammo 3", "title Again", "title is given twice"},
      {"file yard.tbk", "", "the plan names no file", "-"},
      {"file yard.tbk", "file ../yard.tbk", "file takes a board file's name (.tbk or .tmk)"},
      {"file yard.tbk", "file yard.txt", "file takes a board file's name (.tbk or .tmk)"},
      {"file yard.tbk", "file ya\trd\x01.tbk", "the file's name holds a control character"},
      {"health 50 80", "health 40000 80", "\"40000\" is no number of -32768..32767"},
      {"health 50 80", "health 50", "health takes 2 numbers"},
      {"health 50 80", "  health 50 80", "a line begins with a blank"},
      {"keys green magenta", "keys green red", "\"red\" is no key colour"},
      {"keys green magenta", "keys green green", "the green key is held twice"},
      {"keys green magenta", "lives 3", "\"lives\" is no word of a plan"},
      {"legend", "legend\nammo 4", "\"ammo\" stands after the header", "ammo 4"},
      {"legend", "map", "the plan has one map"},
  };
  for (const Case& c : cases) {
    // The cases share the same checks, so the trace with the changed text tells which one failed.
    SCOPED_TRACE(c.with);
    const std::string text = yardWith(c.line, c.with);
    const PlanReading reading = plans::readBoardPlan(text);
    EXPECT_EQ(reading.planned.board, nullptr);
    const std::string at =
        c.at == "-" ? "" : "line " + lineOf(text, c.at.empty() ? c.with : c.at) + ": ";
    EXPECT_EQ(reading.error, at + c.error);
  }
}

// Goes just past each limit by changing the first map row or adding to the last script. The
// creature and item limits belong to the whole map and are reported without a line, while the
// script limit names the line that overflows.
TEST(BoardPlan, RefusesMoreThanABoardFileKeeps) {
  // The 19 ruffians in the first row join the two already in rows 2 and 3, which makes 21, one
  // over the limit.
  std::string creatures = yardWith("|" + std::string("#####") + std::string(73, ' ') + "|",
                                   "|" + std::string(19, 'r') + std::string(59, ' ') + "|");
  EXPECT_EQ(plans::readBoardPlan(creatures).error,
            "the map holds more than 20 creatures, which a board file keeps");
  // Each [a] places two items, so 25 of them make 50. With the yard's own ammo, torch, door and
  // gem that is 54.
  std::string items = yardWith("|" + std::string("#####") + std::string(73, ' ') + "|",
                               "|" + std::string(25, 'a') + std::string(53, ' ') + "|");
  EXPECT_EQ(plans::readBoardPlan(items).error, "the map holds more than 50 items");
  std::string script = yardPlan;
  for (int line = 0; line < 150; ++line) script += "| #end\n";
  EXPECT_EQ(plans::readBoardPlan(script).error,
            "line " + std::to_string(std::count(script.begin(), script.end(), '\n')) +
                ": a script holds 150 lines");
}

// Covers what reading from a file adds to reading from text: the path comes before the message, a
// folder is refused by name, and CR LF line ends are accepted.
TEST(BoardPlan, AFileIsReadOnlyWhenItIsARegularFileAndItsFaultsNameIt) {
  TempDir dir;
  writeFile(dir.file("yard.plan"), yardWith("ammo 3", "ammo three"));
  EXPECT_EQ(plans::readBoardPlanFile(dir.file("yard.plan")).error,
            dir.file("yard.plan") + ", line 6: \"three\" is no number of -32768..32767");
  std::filesystem::create_directory(dir.file("folder.plan"));
  EXPECT_EQ(plans::readBoardPlanFile(dir.file("folder.plan")).error,
            dir.file("folder.plan") + " is a folder, not a file");
  // Every line end of the yard becomes CR LF; an empty error shows that the CR is not taken for a
  // trailing blank or a control character.
  writeFile(dir.file("crlf.plan"), [] {
    std::string text;
    for (const char c : yardPlan) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
  }());
  EXPECT_EQ(plans::readBoardPlanFile(dir.file("crlf.plan")).error, "");
}

// --- From a board file back to its plan ---

// A board as the editor saves it: all its slots, empty ones among them, and objects it never
// placed.
BoardPlan editorsBoard() {
  BoardPlan board;
  board.title = "Lane";
  board.startX = 3;
  board.startY = 2;
  board.ammo = 7;
  // The two plain green walls can share a symbol, but the red on blue one needs its own. Terrain
  // 31 in the last corner comes out in the plan as a number, as "terrain 31".
  board.cells = {{1, 1, TerrainKind::Normal, 2},
                 {2, 1, TerrainKind::Normal, 2},
                 {3, 1, TerrainKind::Normal, 4, 1},
                 {1, 2, TerrainKind::Passage, 14, 6},
                 {78, 13, 31, 5}};
  // Slots 1 and 3 are empty. The creatures in slots 2 and 4 stand on the same cell, which a plan
  // can show only as one symbol with two things joined by "+".
  board.creatures = {
      {0, 0, 0}, {CreatureKind::Ruffian, 5, 2, 12}, {0, 0, 0}, {CreatureKind::StillFace, 5, 2, 4}};
  // The gem's column 90 is beyond the 78 of the grid, so no map symbol can hold it.
  board.items = {{0, 0, 0}, {ItemKind::Key, 6, 2, 2}, {ItemKind::Gem, 90, 2, 11}};
  // The first object is an empty slot and is dropped. Ghost also lies at 0,0, but it has a name
  // and a script, so it must stay in the plan.
  board.objects = {{"", 0, 0, 0, 0, 0, {}},
                   {"Miller", 4, 2, 14, 0, 1, {"@Miller", "$Grist!", ""}},
                   {"Ghost", 0, 0, 7, 0, 2, {"$Boo."}}};
  return board;
}

// The plan expected for editorsBoard, to the byte. The legend lists symbols in the order they are
// first met, row by row: # and A from the first row, then the blank, and T from the last corner.
// Objects are numbered anew, so Miller moves from slot 2 to object 1 and Ghost from 3 to 2.
const std::string editorsBoardsPlan =
    "tarnwick board plan 1\n"
    "file lane.tbk\n"
    "title Lane\n"
    "health 100 100\n"
    "ammo 7\n"
    "score 0\n"
    "keys none\n"
    "\n"
    "map\n"
    "|##A" +
    std::string(75, ' ') + "|\n" + "|= @0rG" + std::string(72, ' ') + "|\n" + std::string("|") +
    std::string(78, ' ') + "|\n" + std::string("|") + std::string(78, ' ') + "|\n" +
    std::string("|") + std::string(78, ' ') + "|\n" + std::string("|") + std::string(78, ' ') +
    "|\n" + std::string("|") + std::string(78, ' ') + "|\n" + std::string("|") +
    std::string(78, ' ') + "|\n" + std::string("|") + std::string(78, ' ') + "|\n" +
    std::string("|") + std::string(78, ' ') + "|\n" + std::string("|") + std::string(78, ' ') +
    "|\n" + std::string("|") + std::string(78, ' ') + "|\n" + "|" + std::string(77, ' ') +
    "T|\n"
    "\n"
    "legend\n"
    "[#] normal green\n"
    "[A] normal red on blue\n"
    "[ ] space\n"
    "[=] passage yellow on brown\n"
    "[@] player\n"
    "[0] object 1\n"
    "[r] ruffian light-red + still-face red\n"
    "[G] key green\n"
    "[T] terrain 31 magenta\n"
    "\n"
    "object 1 Miller\n"
    "glyph 1\n"
    "colour yellow\n"
    "script\n"
    "| @Miller\n"
    "| $Grist!\n"
    "|\n"
    "\n"
    "object 2 Ghost\n"
    "glyph 2\n"
    "colour light-grey\n"
    "script\n"
    "| $Boo.\n";

// Takes a board file to its plan and back. The file comes from the test's own BoardPlan, so a
// mistake shared by the program's reader and writer cannot hide.
TEST(BoardPlan, ABoardFileBecomesItsPlanWithoutTheEmptySlots) {
  TempDir dir;
  auto board = std::make_unique<Board>();
  loadBoard(*board, editorsBoard().writeTo(dir.file("lane.tbk")), Program::Game);
  const plans::PlanWriting plan = plans::boardPlanText(*board, "lane.tbk");
  EXPECT_EQ(plan.error, "");
  EXPECT_EQ(plan.text, editorsBoardsPlan);
  // The gem is reported by its slot in the board, 3, and leaving it out is not an error. The empty
  // slots are not reported.
  EXPECT_EQ(plan.leftOut, std::vector<std::string>{"item 3, off the grid"});

  // Read again, it makes the board less its empty slots, in the map's order.
  const PlanReading reading = plans::readBoardPlan(plan.text);
  ASSERT_EQ(reading.error, "");
  const Board& made = *reading.planned.board;
  EXPECT_EQ(made.cells, board->cells);
  EXPECT_EQ(made.player, board->player);
  ASSERT_EQ(made.creatureCount, 2);
  // Closing the gaps moves creatures 2 and 4 to slots 1 and 2; everything else about them must
  // stay equal.
  EXPECT_EQ(made.creatures[1], board->creatures[2]);
  EXPECT_EQ(made.creatures[2], board->creatures[4]);
  // Only the key is left, as slot 1 was empty and the gem was off the grid.
  ASSERT_EQ(made.itemCount, 1);
  EXPECT_EQ(made.items[1], board->items[2]);
  ASSERT_EQ(made.objectCount, 2);
  EXPECT_EQ(made.objects[1], board->objects[2]);
  EXPECT_EQ(made.objects[2], board->objects[3]);
  // Miller's script has moved with him from object 2 to object 1, its empty third line included.
  for (int line = 1; line <= 3; ++line)
    EXPECT_EQ(made.scriptLines[1][line], board->scriptLines[2][line]);
}

// The designer's loop: a board changed in the editor, turned back into the plan it came from,
// differs from that plan only where the board changed.
TEST(BoardPlan, APlanWrittenAgainKeepsItsSymbolsAndNotes) {
  const PlanReading yard = plans::readBoardPlan(yardPlan);
  ASSERT_EQ(yard.error, "");
  Board changed = *yard.planned.board;
  // A blank cell becomes the same water that [~] already stands for, so the legend should need no
  // new line.
  changed.cells[20][13] = Cell{TerrainKind::Water, 9, 1};
  // The third argument is the plan as it was read before; the symbols and notes to keep come from
  // it.
  const plans::PlanWriting plan = plans::boardPlanText(changed, "yard.tbk", &yard.planned);
  ASSERT_EQ(plan.error, "");
  const size_t legend = plan.text.find("legend\n");
  ASSERT_NE(legend, std::string::npos);
  // Compares the legend alone, up to the blank line that ends it. The lines keep the yard's order,
  // but "torch 14" comes back as "torch yellow", because a colour that has a name is written by
  // name.
  EXPECT_EQ(plan.text.substr(legend, plan.text.find("\n\n", legend) - legend),
            "legend\n"
            "[#] normal light-grey\n"
            "[ ] space\n"
            "[~] water light-blue on blue\n"
            "[r] ruffian light-red\n"
            "[a] ammo cyan + torch yellow\n"
            "[k] door blue\n"
            "[^] fake green + gem light-cyan\n"
            "[0] object 1\n"
            "[@] player");
  // Everything before the file line: the heading and the note that stood at the top.
  EXPECT_EQ(plan.text.substr(0, plan.text.find("file")),
            "tarnwick board plan 1\n# The yard, for the tests.\n");
  // 19 blanks, the new water in column 20 and 58 blanks make up the row. The empty line after it
  // shows that it is the last row of the map.
  EXPECT_NE(plan.text.find("|" + std::string(19, ' ') + "~" + std::string(58, ' ') + "|\n\n"),
            std::string::npos);
}

TEST(BoardPlan, ABoardNoPlanCanHoldIsRefused) {
  Board board;
  resetBoard(board, Program::Game);
  // With no items or creatures, the cells alone decide the outcome.
  board.itemCount = 0;
  board.creatureCount = 0;
  // Using x and y as the two colours gives 100 cells that all differ, and each would need its own
  // symbol.
  for (int x = 1; x <= 10; ++x) {
    for (int y = 1; y <= 10; ++y)
      board.cells[x][y] = Cell{TerrainKind::Normal, int16_t(x), int16_t(y)};
  }
  EXPECT_EQ(plans::boardPlanText(board, "many.tbk").error,
            "the board has more different cells than a plan has symbols");
  resetBoard(board, Program::Game);
  board.boardName = "Two\x07lines";
  EXPECT_EQ(plans::boardPlanText(board, "bell.tbk").error,
            "its plan would not read: line 3: the title holds a control character");
}

// Every shipped board turned back into a plan (its own plan's symbols kept) makes the same file.
TEST(BoardPlan, EveryShippedBoardFileIsMadeAgainFromItsPlan) {
  // An error here would leave no boards to loop over, and the test would pass without checking
  // one; hence the assertion.
  const samples::Adventure adventure = samples::readAdventure(samples::adventurePlanFolder());
  ASSERT_EQ(adventure.error, "");
  for (const samples::SampleBoard& sample : adventure.boards) {
    SCOPED_TRACE(sample.fileName);
    const std::string shipped = readFile(std::string(TARNWICK_DATA_DIR) + "/" + sample.fileName);
    auto board = std::make_unique<Board>();
    loadBoard(*board, std::string(TARNWICK_DATA_DIR) + "/" + sample.fileName, Program::Game);
    const plans::PlanWriting plan = plans::boardPlanText(*board, sample.fileName);
    ASSERT_EQ(plan.error, "");
    // The list must be empty: a plan may leave things out without an error, and then the files
    // could not match.
    EXPECT_EQ(plan.leftOut, std::vector<std::string>{});
    PlanReading again = plans::readBoardPlan(plan.text);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.planned.fileName, sample.fileName);
    // The shipped file is read in binary, so padding, number layout and line ends must agree too.
    EXPECT_EQ(boardFileText(*again.planned.board), shipped);
  }
}

}  // namespace
}  // namespace tarn::test
