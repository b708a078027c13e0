// Script lines of hand-made board files longer than the readers keep: what runs is what the
// whole line says wherever the interpreter looks past the cut.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scripted_board.h"

namespace tarn::test {
namespace {

const std::string pastTheCut(300, ' ');

struct CutCase {
  std::string what;
  std::vector<std::string> script;
  bool touched;
  int ammo;  // after a few turns
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.what;
}

class CutLine : public ScriptedBoard, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutLine, RunsAsTheWholeLine) {
  const CutCase& c = GetParam();
  load(boardWith(scriptedObject(10, 5, c.script)));
  if (c.touched) touch(1);
  tick(12);
  EXPECT_EQ(player().ammo, c.ammo);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CutLine,
    ::testing::Values(
        // Blanks and a letter past the cut make no label: the touch goes to the real one.
        CutCase{"no_label",
                {"#end", ";touch" + std::string(255, ' ') + "x", "#give ammo 1", "#end", ";touch",
                 "#give ammo 5", "#end"},
                true,
                5},
        CutCase{"no_label_in_capitals",
                {"#end", ";TOUCH" + pastTheCut + "x", "#give ammo 1", "#end"},
                true,
                0},
        // The amount of a give is the line's last character, wherever it stands.
        CutCase{"give_amount", {"#give ammo" + pastTheCut + "5", "#end"}, false, 5},
        CutCase{"give_amount_before_trailing_blanks",
                {"#give ammo" + pastTheCut + "3" + pastTheCut, "#end"},
                false,
                3},
        // Not an "#end" (which would stand still): a line that does nothing, and on to the next.
        CutCase{"no_end", {"#end" + pastTheCut + "x", "#give ammo 2", "#end"}, false, 2},
        // "#zap touch" takes the first real touch label, not the cut line, and blanks its
        // handler: the touch then finds no label.
        CutCase{"zap_skips_it",
                {"#zap touch", "#end", ";touch" + pastTheCut + "x", "#end", ";touch",
                 "#give ammo 4", "#end"},
                true,
                0},
        // Blanks alone past the cut are the trailing blanks every line loses.
        CutCase{"trailing_blanks_only",
                {"#end", ";touch" + pastTheCut, "#give ammo 6", "#end"},
                true,
                6}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.what; });

// Where the kind word (or the colour too) lies past the cut, the put cannot know what the whole
// line lays: it lays nothing, rather than clear the cell with the kind the mark would read as.
TEST_F(ScriptedBoard, APutWhoseWordsLiePastTheCutChangesNothing) {
  BoardPlan plan = boardWith(scriptedObject(
      10, 5,
      {"#put e red" + pastTheCut + "breakable", "#put n" + pastTheCut + "blue fake", "#end"}));
  plan.cells.push_back({10, 6, TerrainKind::Solid, 2, 3});
  plan.cells.push_back({9, 5, TerrainKind::Solid, 2, 3});
  load(plan);
  tick(6);
  for (const auto& [x, y] : {std::pair{10, 6}, {9, 5}}) {
    EXPECT_EQ(game.board.cells[x][y].kind, TerrainKind::Solid) << x << ", " << y;
    EXPECT_EQ(game.board.cells[x][y].foreground, 2) << x << ", " << y;
  }
}

}  // namespace
}  // namespace tarn::test
