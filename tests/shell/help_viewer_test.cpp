/*
 * Checks help at three levels: reading a topic from a file, showing it in a window, and the whole
 * F1 visit. readHelpTopic turns the file's lines into styled lines, showHelp displays them and
 * returns the target of the link that was followed, or an empty string after Esc, and onF1 goes
 * from topic to topic with those targets until Esc. Keys are queued before each call; when they
 * run out, OutOfKeys leaves the window on screen so that its cells can be read.
 */
#include "shell/help_viewer.h"

#include <gtest/gtest.h>

#include <random>

#include "shell_fixture.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

using Style = HelpLine::Style;

// A $ line opens a topic and a * ends it. The last topic has no *, so its "$Keys" is text, and the
// topic of that name is the first one. The index heading is indented and in capitals to show that
// neither matters.
const std::string sampleHelp = crlfLines({
    "Before any topic, passed over",
    "$Keys",
    "Not the index",
    "*",
    "   $INDEX",
    "Welcome, traveller",
    "\"Quoted, with a comma\"",
    "  \"  kept blanks\"  ",
    "&Yellow words",
    "!keys;Moving and keys",
    "!Missing",
    "&!not a link",
    "",
    "*",
    "$Open",
    "Runs on",
    "$Keys",
});

struct Expected {
  Style style;
  std::string text, target;
};

void expectLines(const std::vector<HelpLine>& lines, const std::vector<Expected>& want) {
  // Stops the helper on a wrong count, before the loop could index past the end of the shorter
  // list.
  ASSERT_EQ(lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].style, want[i].style);
    EXPECT_EQ(lines[i].text, want[i].text);
    EXPECT_EQ(lines[i].target, want[i].target);
  }
}

TEST(HelpFile, ReadsATopicWithCommasQuotesLinksAndHighlights) {
  TempDir dir;
  writeFile(dir.file("help.dat"), sampleHelp);
  // Eight lines of the file give nine, as the unquoted comma splits the first. Quotes keep commas
  // and inner blanks. Before the semicolon stands a link's target, after it the label; "!Missing"
  // has only a target. Only the first mark counts, so "&!" is a highlight.
  expectLines(readHelpTopic("Index", dir.file("help.dat")),
              {{Style::Plain, "Welcome", ""},
               {Style::Plain, "traveller", ""},
               {Style::Plain, "Quoted, with a comma", ""},
               {Style::Plain, "  kept blanks", ""},
               {Style::Highlight, "Yellow words", ""},
               {Style::Link, "Moving and keys", "keys"},
               {Style::Link, "", "Missing"},
               {Style::Highlight, "!not a link", ""},
               {Style::Plain, "", ""}});
}

TEST(HelpFile, TopicNamesMatchInAnyCase) {
  TempDir dir;
  writeFile(dir.file("help.dat"), sampleHelp);
  for (const char* topic : {"index", "INDEX", "iNdEx"}) {
    EXPECT_EQ(readHelpTopic(topic, dir.file("help.dat")).size(), 9u) << topic;
  }
  expectLines(readHelpTopic("keys", dir.file("help.dat")), {{Style::Plain, "Not the index", ""}});
}

TEST(HelpFile, ATopicWithoutItsEndRunsOnToTheEndOfTheFile) {
  TempDir dir;
  writeFile(dir.file("help.dat"), sampleHelp);
  // Within a topic a $ line is ordinary text and does not end it.
  expectLines(readHelpTopic("open", dir.file("help.dat")),
              {{Style::Plain, "Runs on", ""}, {Style::Plain, "$Keys", ""}});
}

TEST(HelpFile, MissingFileOrTopicGivesNoLines) {
  TempDir dir;
  // Asked before the file is written, so this covers the missing file and the second call the
  // missing topic.
  EXPECT_TRUE(readHelpTopic("Index", dir.file("help.dat")).empty());
  writeFile(dir.file("help.dat"), sampleHelp);
  EXPECT_TRUE(readHelpTopic("Nowhere", dir.file("help.dat")).empty());
}

TEST(HelpFile, KeepsAtMostAHundredLinesOfATopic) {
  TempDir dir;
  std::vector<std::string> lines = {"$Long"};
  for (int i = 1; i <= 130; ++i) lines.push_back("line " + std::to_string(i));
  writeFile(dir.file("help.dat"), crlfLines(lines));
  const std::vector<HelpLine> topic = readHelpTopic("Long", dir.file("help.dat"));
  // Must hold before back() is called, which is undefined on an empty vector.
  ASSERT_EQ(topic.size(), 100u);
  EXPECT_EQ(topic.back().text, "line 100");
}

TEST(HelpFile, ControlBytesStayCharactersOfTheLine) {
  TempDir dir;
  // The blank after \x07 also ends the escape: without it the b of "bell" would be read as another
  // hex digit.
  writeFile(dir.file("help.dat"), "$Index\r\n\x1b[2J\x07 bell\r\n*\r\n");
  expectLines(readHelpTopic("Index", dir.file("help.dat")),
              {{Style::Plain, "\x1b[2J\x07 bell", ""}});
}

TEST(HelpFile, BinaryJunkNeverBreaksTheViewer) {
  InTempDir here;
  // A fixed seed gives the same junk in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string junk = "$Index\r\n";
    for (int i = 0; i < 4000; ++i) junk += static_cast<char>(random() % 256);
    writeFile("help.dat", junk);
    EXPECT_LE(readHelpTopic("Index").size(), static_cast<size_t>(maxHelpLines));
    // A new screen for each round, since an Enter that follows a link leaves the Esc unread.
    MemoryScreen screen;
    screen.pressKey(keys::Down);
    screen.pressKey(keys::Enter);
    screen.pressKey(keys::Esc);
    showHelp(screen, "Index");  // Enter follows a junk link, or Esc leaves
  }
}

class HelpViewerTest : public ShellTest {
 protected:
  HelpViewerTest() {
    // The temporary folder is a member and already in place, so the file lands there.
    writeFile("help.dat", sampleHelp);
    screen.setColour(15, 1);
  }
  InTempDir here;
};

TEST_F(HelpViewerTest, ShowsEachLineInItsStyle) {
  EXPECT_THROW(showHelp(screen, "Index"), OutOfKeys);
  EXPECT_EQ(shown(4, 10, 10), "┌");
  EXPECT_EQ(foregroundAt(4, 10), 15);
  // Text starts in row 5, column 12, so line n of the topic stands in row n + 4. The ">" beside it
  // marks the top row, the one Enter acts on.
  EXPECT_EQ(shown(5, 11, 18), ">Welcome");
  EXPECT_EQ(foregroundAt(5, 12), 14);
  EXPECT_EQ(shown(7, 12, 31), "Quoted, with a comma");
  EXPECT_EQ(shown(9, 12, 23), "Yellow words");
  EXPECT_EQ(foregroundAt(9, 12), 14);
  // The marker and two blanks take columns 12 to 14, which puts the label at column 15 in a colour
  // of its own.
  EXPECT_EQ(shown(10, 12, 29), "►  Moving and keys");
  EXPECT_EQ(foregroundAt(10, 12), 5);
  EXPECT_EQ(foregroundAt(10, 15), 15);
  EXPECT_EQ(shown(11, 12, 15), "►   ");
  EXPECT_EQ(shown(12, 12, 22), "!not a link");
  EXPECT_EQ(foregroundAt(12, 12), 14);
  EXPECT_EQ(backgroundAt(12, 12), 1);
}

TEST_F(HelpViewerTest, EnterFollowsOnlyTheLinkOnTheTopRow) {
  pressKeys({keys::Enter, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::Down,
             keys::Enter});
  EXPECT_EQ(showHelp(screen, "Index"), "keys");
  pressKeys({keys::Esc});
  EXPECT_EQ(showHelp(screen, "Index"), "");
}

TEST_F(HelpViewerTest, TwentyLinesScrollOneAtATimeUntilTheWindowIsEmpty) {
  std::vector<std::string> lines = {"$Long"};
  for (int i = 1; i <= 20; ++i) lines.push_back("line " + std::to_string(i));
  writeFile("help.dat", crlfLines(lines));
  EXPECT_THROW(showHelp(screen, "Long"), OutOfKeys);
  EXPECT_EQ(shown(19, 12, 18), "line 15");
  for (int i = 0; i < 5; ++i) pressKey(keys::Down);
  EXPECT_THROW(showHelp(screen, "Long"), OutOfKeys);
  EXPECT_EQ(shown(5, 12, 17), "line 6");
  EXPECT_EQ(shown(19, 12, 18), "line 20");
  // One Down for each line scrolls even the last one out at the top.
  for (int i = 0; i < 20; ++i) pressKey(keys::Down);
  EXPECT_THROW(showHelp(screen, "Long"), OutOfKeys);
  for (int row = 5; row <= 19; ++row) EXPECT_EQ(shown(row, 12, 70), std::string(59, ' '));
  EXPECT_EQ(foregroundAt(5, 12), 14);  // the scroll redraws in yellow
}

// Lines longer than the box run over its side as far as column 80 and no further: the rows below
// keep their own lines.
TEST_F(HelpViewerTest, LongLinesStopAtColumn80) {
  // Columns 12 to 80 are 69 cells: 68 p and the q fit, and the r is the first to be cut. The
  // link's marker takes three of them, so 65 l and the m fit.
  const std::string plain = std::string(68, 'p') + "qr" + std::string(3000, 's');
  const std::string label = std::string(65, 'l') + "mn" + std::string(3000, 'o');
  writeFile("help.dat", crlfLines({"$Long", plain, "!Index;" + label, "short", "*"}));
  EXPECT_THROW(showHelp(screen, "Long"), OutOfKeys);
  EXPECT_EQ(shown(5, 12, 80), std::string(68, 'p') + "q");
  // Text that wrapped would show at the start of the next row; row 8, below the long lines, serves
  // as the comparison.
  EXPECT_EQ(shown(6, 1, 11), shown(8, 1, 11));
  EXPECT_EQ(shown(6, 12, 80), "►  " + std::string(65, 'l') + "m");
  EXPECT_EQ(shown(7, 12, 17), "short ");
  // Cutting affects the display only: the long link can still be followed to its target.
  pressKeys({keys::Down, keys::Enter});
  EXPECT_EQ(showHelp(screen, "Long"), "Index");
}

TEST_F(HelpViewerTest, MissingFileShowsAnEmptyWindowThatEscLeaves) {
  std::filesystem::remove("help.dat");
  // With no lines there is no link to follow and nothing to scroll, so only the Esc ends the call.
  pressKeys({keys::Enter, keys::Down, keys::Enter, keys::Esc});
  EXPECT_EQ(showHelp(screen, "Index"), "");
  for (int row = 6; row <= 19; ++row) EXPECT_EQ(shown(row, 12, 70), std::string(59, ' '));
}

TEST_F(HelpViewerTest, F1StartsAtTheIndexFollowsLinksAndRestoresTheGame) {
  trapCountingKeys();
  // Index: the link stands on line 6. Keys: one line, no link; Esc ends the visit.
  pressKeys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
  EXPECT_THROW(onF1(display), OutOfKeys);
  EXPECT_EQ(shown(5, 12, 24), "Not the index");
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F2));

  // A colour other than 15, so that finding 15 afterwards shows that onF1 set it.
  screen.setColour(3, 1);
  pressKeys({keys::F1, keys::F2, keys::F3, keys::F4, keys::Esc});
  onF1(display);
  // Entry n counts key Fn: F3 and F4 were still served during the visit, F1 and F2 were not.
  EXPECT_EQ(handled, (std::array<int, 5>{0, 0, 0, 1, 1}));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F2));
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(shown(5, 11, 11), " ");  // the box is gone: the board is back
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
}

TEST_F(HelpViewerTest, TheEditorsF1SwitchesOnlyF1) {
  display.program = Program::Editor;
  startScreen();
  screen.setFunctionKeyHandler(FunctionKey::F1, [] {});
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  // F2 starts switched off and must stay so; in the game the same call ends with both keys
  // trapped.
  screen.enableFunctionKeys({FunctionKey::F2}, false);
  pressKeys({keys::Esc});
  onF1(display);
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F2));
  EXPECT_EQ(shown(5, 11, 11), " ");
}

}  // namespace
}  // namespace tarn::test
