#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scripted_board.h"
#include "tests/support/page_dump.h"

namespace tarn::test {
namespace {

using Events = ScriptedBoard;

TEST_F(Events, RoadOfOneEvent) {
  BoardPlan plan = boardWith(scriptedObject(
      10, 5, {"#end", ";touch", "$Hello, traveller.", "$Take these.", "#give ammo 5", "#end"}));
  plan.startX = 9;
  plan.startY = 5;
  load(plan);
  tick(1);
  EXPECT_EQ(object().currentLine, 0) << "waiting on \"#end\"";

  touch(1);  // the player pressed Right next to the object
  tick(1);
  EXPECT_EQ(object().currentLine, 2) << "the \"#end\" line ran, then the touch was served";
  EXPECT_FALSE(game.board.events[1].touchPending);

  std::vector<std::string> whileOpen;
  // The step that opens the window does not return until the window is closed, so its rows can
  // only be read from inside: F3 copies them while it waits.
  screen.setFunctionKeyHandler(FunctionKey::F3, [&] {
    whileOpen = {shownText(5, 11, 70), shownText(6, 11, 70), shownText(7, 11, 70)};
  });
  // Scripted before the step, because the window reads its keys during it.
  pressInTurn({"x", keys::F3, keys::Enter});  // "x" is ignored: only Enter closes
  tick(1);
  // Columns 11 to 70 make 60 characters: the 17 of the greeting leave 43 blanks, the 11 of "Take
  // these." leave 49. Both "$" lines share one window, and row 7 below them is blank.
  EXPECT_EQ(whileOpen,
            (std::vector<std::string>{"Hello, traveller." + std::string(43, ' '),
                                      "Take these." + std::string(49, ' '), std::string(60, ' ')}));
  EXPECT_EQ(shownText(5, 11, 30), std::string(20, ' ')) << "the window is gone after Enter";
  EXPECT_EQ(player().ammo, 0);
  EXPECT_EQ(object().currentLine, 4);

  tick(1);
  EXPECT_EQ(player().ammo, 5);
  EXPECT_EQ(shownText(16, 3, 36), "Health:   100/  100    Ammo:     5");
  tick(3);
  EXPECT_EQ(object().currentLine, 5) << "waiting on the handler's \"#end\"";
  EXPECT_EQ(player().ammo, 5);
}

TEST_F(Events, TouchIsServedBeforeShotAndTheShotTakesOverAfterOneLine) {
  load(boardWith(scriptedObject(10, 5,
                                {"#end", ";shot", "#give ammo 1", "#end", ";touch", "#give torch 1",
                                 "#give torch 1", "#end"})));
  const int torches = player().torches;
  touch(1);
  shoot(1);
  tick(1);
  // With both events pending, the step serves just one. The touch wins although the shot's label
  // stands earlier in the script.
  EXPECT_EQ(object().currentLine, 5);
  EXPECT_TRUE(game.board.events[1].shotPending);
  tick(1);
  EXPECT_EQ(player().torches, torches + 1);
  EXPECT_EQ(object().currentLine, 2);
  EXPECT_FALSE(game.board.events[1].shotPending);
  tick(1);
  EXPECT_EQ(player().ammo, 1);
  tick(5);
  EXPECT_EQ(player().torches, torches + 1) << "the rest of the touch handler never ran";
}

struct LabelCase {
  std::string label;
  bool shot;  // raised by a shot rather than a touch
  // Names the case in test listings.
  friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << '"' << c.label << '"'; }
};

class LabelSpellings : public ScriptedBoard, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelSpellings, EventJumpsToItsLabelWhateverTheSpelling) {
  load(boardWith(scriptedObject(10, 5, {"#end", GetParam().label, "#give ammo 1", "#end"})));
  // Brings the object to rest on its opening "#end" before the event is raised.
  tick(1);
  GetParam().shot ? shoot(1) : touch(1);
  tick(1);
  EXPECT_EQ(object().currentLine, 2);
  EXPECT_EQ(player().ammo, 0) << "the label line itself does nothing";
  tick(1);
  EXPECT_EQ(player().ammo, 1);
}

INSTANTIATE_TEST_SUITE_P(Events, LabelSpellings,
                         ::testing::Values(LabelCase{";touch", false}, LabelCase{":touch", false},
                                           LabelCase{";TOUCH", false}, LabelCase{":Touch", false},
                                           LabelCase{";shot", true}, LabelCase{":shot", true},
                                           LabelCase{";SHOT", true}));

TEST_F(Events, EventWithoutLabelStaysPendingAndTheScriptRunsOn) {
  load(boardWith(scriptedObject(10, 5, {"#give ammo 1", "#give ammo 1", "#end"})));
  touch(1);
  shoot(1);
  tick(5);
  EXPECT_EQ(player().ammo, 2);
  EXPECT_EQ(object().currentLine, 2);
  EXPECT_TRUE(game.board.events[1].touchPending);
  EXPECT_TRUE(game.board.events[1].shotPending);
}

// Labels the event search does not see: it compares whole lines and stops at lineCount.
TEST_F(Events, LabelsWithBlanksOrPastTheLineCountAreNotFound) {
  load(boardWith(scriptedObject(10, 5, {"x"})));
  // Put into the record after loading, since lines read from a board file lose their trailing
  // blanks and ";touch " would become a real label.
  setScript(1, {"#end", " ;touch", ";touch ", ":shot\t"});
  game.board.scriptLines[1][5] = ";shot";  // present, but beyond lineCount 4
  touch(1);
  shoot(1);
  tick(3);
  EXPECT_EQ(object().currentLine, 0);
  EXPECT_TRUE(game.board.events[1].touchPending);
  EXPECT_TRUE(game.board.events[1].shotPending);
}

TEST_F(Events, ZapTouchRemovesTheHandlerSoASecondTouchRunsNothing) {
  load(boardWith(scriptedObject(
      10, 5, {"#end", ";touch", "#give ammo 1", "#zap touch", "#end", "$Kept after the end"})));
  touch(1);
  tick(3);
  EXPECT_EQ(player().ammo, 1);
  EXPECT_EQ(object().currentLine, 0) << "the script starts again from line 1";
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(game.board.scriptLines[1][n], "") << "line " << n;
  EXPECT_EQ(game.board.scriptLines[1][6], "$Kept after the end");

  touch(1);
  tick(5);
  EXPECT_EQ(player().ammo, 1);
  EXPECT_TRUE(game.board.events[1].touchPending);
  EXPECT_EQ(object().currentLine, 0);
}

TEST_F(Events, AfterZapTouchTheNextHandlerAnswers) {
  load(boardWith(scriptedObject(
      10, 5, {"#end", ";touch", "#zap touch", "#end", ":touch", "#give ammo 1", "#end"})));
  touch(1);
  tick(2);
  touch(1);
  tick(1);
  EXPECT_EQ(object().currentLine, 5);
  tick(1);
  EXPECT_EQ(player().ammo, 1);
}

struct ZapCase {
  std::string name;
  std::vector<std::string> script;  // line 1 is the zap, run by the first step
  std::vector<std::string> after;   // lines 1.. afterwards; the rest must be empty
  int currentLine;
  // Names the case in test listings.
  friend void PrintTo(const ZapCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }
};

class ZapTouch : public ScriptedBoard, public ::testing::WithParamInterface<ZapCase> {};

// No event is raised here: the zap searches for the label by itself. setScript keeps the blanks
// around the lines that some cases depend on.
TEST_P(ZapTouch, BlanksFromTheLabelThroughTheFirstEnd) {
  load(boardWith(scriptedObject(10, 5, {"x"})));
  setScript(1, GetParam().script);
  tick(1);
  // Goes through every line a script can hold, so text left behind after the expected lines is
  // noticed too.
  for (int n = 1; n <= maxScriptLines; ++n) {
    const std::string expected =
        n <= static_cast<int>(GetParam().after.size()) ? GetParam().after[n - 1] : "";
    EXPECT_EQ(game.board.scriptLines[1][n], expected) << "line " << n;
  }
  EXPECT_EQ(object().currentLine, GetParam().currentLine);
}

// The zap matches differently from the event search. It ignores blanks around the label and the
// "#end" but wants both in small letters, whereas an event finds ";TOUCH" and misses ";touch ".
// With no matching "#end" it blanks everything from the label on, and currentLine becomes 1
// instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Events, ZapTouch,
    ::testing::Values(
        ZapCase{"TrimmedLabelAndEnd",
                {"#zap touch", "  ;touch  ", "#give ammo 1", " #end ", "#end"},
                {"#zap touch", "", "", "", "#end"},
                0},
        ZapCase{"CommandInCapitals",
                {"#ZAP TOUCH", ":touch", "#end", "x"},
                {"#ZAP TOUCH", "", "", "x"},
                0},
        ZapCase{"CapitalLabelIsNotFound",
                {"#zap touch", ";TOUCH", "#end"},
                {"#zap touch", ";TOUCH", "#end"},
                1},
        ZapCase{"CapitalEndIsNotFoundSoTheRestGoes",
                {"#zap touch", ";touch", "#END", "x", ";shot", "#End"},
                {"#zap touch"},
                1},
        ZapCase{"NoLabelChangesNothing", {"#zap touch", "#end"}, {"#zap touch", "#end"}, 1},
        ZapCase{"ZapWithTrailingBlankIsNoCommand",
                {"#zap touch ", ";touch", "#end"},
                {"#zap touch ", ";touch", "#end"},
                1}),
    [](const ::testing::TestParamInfo<ZapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarn::test
