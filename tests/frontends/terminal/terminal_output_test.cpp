// The bytes the terminal front end sends: moves, colours and attributes only where they change.
#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/terminal_output.h"

namespace tarn {
namespace {

// Control strings that read as what they do.
TerminalStrings namedStrings() {
  // The markers differ from one another, so a missing, extra or misplaced control string shows up
  // when a test compares the whole output.
  TerminalStrings strings;
  strings.reset = "<0>";
  strings.defaultColours = "<op>";
  strings.clear = "<clear>";
  strings.bold = "<bold>";
  strings.blink = "<blink>";
  strings.reverse = "<rev>";
  strings.showCursor = "<show>";
  strings.hideCursor = "<hide>";
  // The numbers are printed as they arrive, so "<2,2>" after drawCell(2, 2) also shows that rows
  // and columns reach moveTo counted from 1.
  strings.moveTo = [](int row, int column) {
    return std::string("<").append(std::to_string(row)).append(",").append(std::to_string(column)) +
           ">";
  };
  strings.foreground = [](int colour) { return "<fg" + std::to_string(colour) + ">"; };
  strings.background = [](int colour) { return "<bg" + std::to_string(colour) + ">"; };
  return strings;
}

// The second and third values come out as foreground and background, the fourth and fifth as bold
// and blink: blinkingRed gives "<blink><fg12><bg0>".
const CellStyle whiteOnBlue{1, 15, 1};
const CellStyle blackOnBlack{2, 0, 0};
const CellStyle yellowOnBlue{3, 14, 1};
const CellStyle blinkingRed{4, 12, 0, false, true};
const TerminalGlyph face{U'☻'};
const TerminalGlyph blank{U' '};
const TerminalGlyph letter{U'A'};

class TerminalOutputTest : public ::testing::Test {
 protected:
  TerminalOutput output{namedStrings(), 25, 80};
};

TEST_F(TerminalOutputTest, TheFirstCellStartsFromAKnownPen) {
  output.drawCell(2, 2, whiteOnBlue, face);
  // Nothing is known of the terminal's attributes at first, so a reset goes out before the
  // colours.
  EXPECT_EQ(output.takeBytes(), "<2,2><0><fg15><bg1>☻");
}

TEST_F(TerminalOutputTest, AStepSendsOnlyWhatChangedAndEndsWithoutAReset) {
  // Drawn only to make the pen known, white on blue; takeBytes then empties the buffer, so the
  // bytes of this cell do not count below.
  output.drawCell(16, 57, whiteOnBlue, letter);
  output.takeBytes();
  // The player steps from (2, 2) to (2, 3), and the panel's digit changes.
  output.drawCell(2, 2, blackOnBlack, blank);
  output.drawCell(2, 3, whiteOnBlue, face);
  output.drawCell(16, 57, whiteOnBlue, TerminalGlyph{U'2'});
  // After the blank the cursor already stands at (2, 3), so only the digit needs a second move.
  // The digit has the pen's colours and sends none.
  EXPECT_EQ(output.takeBytes(), "<2,2><bg0> <bg1>☻<16,57>2");
}

TEST_F(TerminalOutputTest, ABlankKeepsTheForegroundItDoesNotShow) {
  output.drawCell(1, 1, whiteOnBlue, letter);
  // A blank shows no foreground, so its black is not sent and the pen stays at 15. The next letter
  // then needs only its background.
  output.drawCell(1, 2, blackOnBlack, blank);
  output.drawCell(1, 3, whiteOnBlue, letter);
  EXPECT_EQ(output.takeBytes(), "<1,1><0><fg15><bg1>A<bg0> <bg1>A");
}

TEST_F(TerminalOutputTest, ChangingOnlyTheForegroundSendsOnlyTheForeground) {
  output.drawCell(1, 1, whiteOnBlue, letter);
  output.drawCell(1, 2, yellowOnBlue, letter);
  EXPECT_EQ(output.takeBytes(), "<1,1><0><fg15><bg1>A<fg14>A");
}

TEST_F(TerminalOutputTest, AnAttributeTurnedOffResetsAndSetsTheColoursAgain) {
  output.drawCell(1, 1, blinkingRed, letter);
  output.drawCell(1, 2, whiteOnBlue, letter);
  output.drawCell(1, 3, CellStyle{5, 15, 1, true}, letter);
  // Blink is ended by the full reset, which takes the colours with it, so both are sent again.
  // Turning bold on needs no reset.
  EXPECT_EQ(output.takeBytes(), "<1,1><0><blink><fg12><bg0>A<0><fg15><bg1>A<bold>A");
}

TEST_F(TerminalOutputTest, AReverseBlankShowsItsForeground) {
  output.drawCell(1, 1, blackOnBlack, blank);
  // In reverse video the foreground fills the cell, so this blank must send it, unlike the plain
  // one before, which sent only its background.
  output.drawCell(1, 2, whiteOnBlue, TerminalGlyph{U' ', true});
  EXPECT_EQ(output.takeBytes(), "<1,1><0><bg0> <rev><fg15><bg1> ");
}

TEST_F(TerminalOutputTest, TheCursorIsMovedOnlyWhereItDoesNotStandAlready) {
  output.drawCell(3, 79, whiteOnBlue, letter);
  output.drawCell(3, 80, whiteOnBlue, letter);
  // After the last column the cursor may have wrapped, or not, depending on the terminal.
  output.drawCell(4, 1, whiteOnBlue, letter);
  // Column 2 is skipped, so a move is needed even within the row.
  output.drawCell(4, 3, whiteOnBlue, letter);
  EXPECT_EQ(output.takeBytes(), "<3,79><0><fg15><bg1>AA<4,1>A<4,3>A");
}

TEST_F(TerminalOutputTest, TheTextCursorIsShownAndHiddenOnlyWhenThatChanges) {
  output.placeCursor(true, 19, 20);
  // The cursor is already shown, so only the move goes out; once it is hidden, a new position
  // sends nothing.
  output.placeCursor(true, 19, 21);
  output.placeCursor(false, 19, 21);
  output.placeCursor(false, 1, 1);
  EXPECT_EQ(output.takeBytes(), "<19,20><show><19,21><hide>");
}

TEST_F(TerminalOutputTest, ClearingAndGivingBackLeaveTheTerminalsOwnColours) {
  output.drawCell(1, 1, blinkingRed, letter);
  // The pen goes back to the terminal's own colours before the clear, because many terminals erase
  // with the current background. Afterwards the pen is known, so the next cell needs a move but no
  // "<0>".
  output.clear();
  output.drawCell(1, 1, blinkingRed, letter);
  output.resetPen();
  EXPECT_EQ(output.takeBytes(),
            "<1,1><0><blink><fg12><bg0>A<0><op><clear><1,1><blink><fg12><bg0>A<0><op>");
}

TEST_F(TerminalOutputTest, AfterSomethingElseDrewNothingIsTakenForGranted) {
  output.drawCell(1, 1, whiteOnBlue, letter);
  // This sends nothing itself. It makes both cursor and pen unknown, so the cell at (1, 2) gets a
  // move and a reset although the cursor would have stood there.
  output.forget();
  output.drawCell(1, 2, whiteOnBlue, letter);
  EXPECT_EQ(output.takeBytes(), "<1,1><0><fg15><bg1>A<1,2><0><fg15><bg1>A");
}

TEST(TerminalOutput, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalStrings strings = namedStrings();
  strings.bottomRightScrolls = true;
  TerminalOutput output(strings, 25, 80);
  output.drawCell(25, 79, whiteOnBlue, letter);
  // Not even a move is sent for the cell that is skipped.
  output.drawCell(25, 80, whiteOnBlue, letter);
  EXPECT_EQ(output.takeBytes(), "<25,79><0><fg15><bg1>A");
}

TEST(TerminalOutput, ThePictureMayStandAnywhereOnTheTerminal) {
  TerminalStrings strings = namedStrings();
  strings.bottomRightScrolls = true;
  TerminalOutput output(strings, 25, 80);
  // The last two numbers are the rows above the picture and the columns to its left: cell (1, 1)
  // goes to (8, 21) and cell (25, 80) to (32, 100).
  output.resize(40, 120, 7, 20);
  output.drawCell(1, 1, whiteOnBlue, letter);
  output.drawCell(1, 2, whiteOnBlue, letter);
  // Not the terminal's bottom-right cell any more: drawn, and the cursor is known after it.
  output.drawCell(25, 80, whiteOnBlue, letter);
  // Column 81 is 101 on the terminal, where the last letter left the cursor, so "<show>" comes
  // without a move.
  output.placeCursor(true, 25, 81);
  EXPECT_EQ(output.takeBytes(), "<8,21><0><fg15><bg1>AA<32,100>A<show>");
  // A terminal of 24 rows: its own bottom-right cell is the one left alone.
  output.resize(24, 80, 0, 0);
  output.drawCell(24, 80, whiteOnBlue, letter);
  output.drawCell(24, 79, whiteOnBlue, letter);
  // The pen survives the resize, so the letter is sent without colours.
  EXPECT_EQ(output.takeBytes(), "<24,79>A");
}

TEST(TerminalOutput, ATerminalWithoutColoursGetsNoColourStrings) {
  TerminalStrings strings = namedStrings();
  // Empty functions stand for a terminal without colours; attributes such as bold are still sent.
  strings.foreground = {};
  strings.background = {};
  TerminalOutput output(strings, 25, 80);
  output.drawCell(1, 1, CellStyle{0, 7, 0, true}, letter);
  EXPECT_EQ(output.takeBytes(), "<1,1><0><bold>A");
}

}  // namespace
}  // namespace tarn
