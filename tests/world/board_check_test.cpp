/*
 * Checks the verdict boardFileProblem gives on a board file's text: an empty string for a whole
 * board, otherwise a message saying what is wrong. boardText turns a Plan into such text, and
 * since counts and records are set apart in the plan, a test can change one field to make the two
 * disagree. Boards from the data folder are read as well, whole and, for one of them, cut short.
 */
#include "world/board_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

// A board file value by value: the header and the player's values, every cell, `creatures`
// and `items` records of zeros, and one object with a script of `lines` lines, each line as
// given; the counts can be written otherwise than the records that follow.
struct Plan {
  std::string version = " 1.71 ";
  int cells = 78 * 13;
  std::string creatureCount = " 2 ";
  int creatures = 2;
  std::string itemCount = " 1 ";
  int items = 1;
  std::string objectCount = " 1 ";
  std::string lineCount = " 2 ";
  int lines = 2;
  std::string cellKind = " 2 ";
};

std::string boardText(const Plan& plan) {
  // Version, title and eleven player's values, one to a line. Numbers have a sign's place in front
  // and a space behind, so a negative one begins with its minus. The title has a comma in it and
  // still counts as one line.
  std::vector<std::string> lines = {plan.version, "Harbour, Gate", " 4 ", " 7 ", " 100 ",
                                    " 100 ",      " 0 ",           " 0 ", "-1 ", " 0 ",
                                    " 0 ",        " 0 ",           " 0 "};
  for (int cell = 0; cell < plan.cells; ++cell) {
    // Three values for each of the 1014 cells; only the first cell's kind comes from the plan, so
    // a bad word there breaks a single value.
    lines.insert(lines.end(), {cell == 0 ? plan.cellKind : " 2 ", " 0 ", " 0 "});
  }
  lines.push_back(plan.creatureCount);
  for (int value = 0; value < plan.creatures * 7; ++value) lines.push_back(" 0 ");
  lines.push_back(plan.itemCount);
  for (int value = 0; value < plan.items * 5; ++value) lines.push_back(" 0 ");
  lines.push_back(plan.objectCount);
  lines.push_back("Sage           ");
  lines.insert(lines.end(), {" 40 ", " 5 ", " 14 ", " 0 ", " 2 ", plan.lineCount});
  for (int line = 0; line < plan.lines; ++line) lines.push_back(line == 0 ? "@sage" : "#end");
  return test::crlfLines(lines);
}

TEST(BoardFileProblem, AWholeBoardHasNone) {
  EXPECT_EQ(boardFileProblem(boardText({})), "");
  Plan noScript;
  // A script count of -1 with no lines after it is accepted as an object without a script.
  noScript.lineCount = "-1 ";
  noScript.lines = 0;
  EXPECT_EQ(boardFileProblem(boardText(noScript)), "");
}

TEST(BoardFileProblem, EveryShippedBoardIsWhole) {
  int boards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_DATA_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".tbk" && extension != ".tmk") continue;
    EXPECT_EQ(boardFileProblem(test::readFile(entry.path().string())), "") << entry.path();
    ++boards;
  }
  // Without this count, a folder holding no boards would pass with nothing checked.
  EXPECT_EQ(boards, 8);
}

TEST(BoardFileProblem, SaysWhatIsWrongWithABrokenOne) {
  const std::string shipped = test::readFile(std::string(TARNWICK_DATA_DIR) + "/start.tbk");
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  const auto with = [](auto change) {
    Plan plan;
    change(plan);
    return boardText(plan);
  };
  // Values are taken in order, so a gap shows up later. A cell short: the last cell takes the
  // creature count 2 and two zeros, the next zeros read as three counts of 0, and the rest is left
  // over. A creature short: the second creature's seven values are the item count, five zeros and
  // the object count, and the name Sage comes where the items' count is due. A count of 50
  // creatures passes the range check and only then runs out of numbers, so 51 is the first one
  // refused.
  const std::vector<Case> cases = {
      {"nothing", "", "it has no version line"},
      {"plain words", "plain words\r\nand more\r\n", "it has no version line"},
      {"a title alone", " 1.71 \r\nTitle\r\n", "the player's values are incomplete"},
      {"a board's first 3000 bytes", shipped.substr(0, 3000), "the cells are incomplete"},
      // Its records then stand a place off, and the objects end before the file does.
      {"a cell short", with([](Plan& p) { p.cells -= 1; }), "there is more after the objects"},
      {"a line more", boardText({}) + "#end\r\n", "there is more after the objects"},
      {"a word for a cell", with([](Plan& p) { p.cellKind = "wall"; }), "the cells are incomplete"},
      {"51 creatures", with([](Plan& p) { p.creatureCount = " 51 "; }),
       "the count of creatures is out of range"},
      {"-1 creatures", with([](Plan& p) { p.creatureCount = "-1 "; }),
       "the count of creatures is out of range"},
      // The records are numbers: the short table takes the counts after it, and the object's
      // name is no count.
      {"a creature short", with([](Plan& p) { p.creatures = 1; }), "the count of items is missing"},
      {"the last creature cut", with([](Plan& p) { p.creatureCount = " 50 "; }),
       "the creatures are incomplete"},
      {"51 items", with([](Plan& p) { p.itemCount = " 51 "; }),
       "the count of items is out of range"},
      {"11 objects", with([](Plan& p) { p.objectCount = " 11 "; }),
       "the count of objects is out of range"},
      {"an object short", with([](Plan& p) { p.objectCount = " 2 "; }),
       "the objects are incomplete"},
      {"151 script lines", with([](Plan& p) { p.lineCount = " 151 "; }), "a script is too long"},
      {"a script line short", with([](Plan& p) { p.lines = 1; }), "a script is incomplete"},
  };
  for (const Case& c : cases) EXPECT_EQ(boardFileProblem(c.text), c.problem) << c.what;
}

}  // namespace
}  // namespace tarn
