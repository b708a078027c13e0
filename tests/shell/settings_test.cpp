#include "shell/settings.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_fixture.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

struct Triple {
  int speed, mode, redraw;
};

void expectSettings(const Settings& s, Triple want) {
  EXPECT_EQ(s.gameSpeed, want.speed);
  EXPECT_EQ(s.displayMode, want.mode);
  EXPECT_EQ(s.redrawType, want.redraw);
}

// Speed is held to 0 through 10000, so 20000 becomes 10000 and -40 becomes 0. The other two hold 0
// or 1, and here 5 and -1 both turn into 0 rather than into the nearest limit. A field that is not
// read still uses up its place: "fast 0 0" leaves the speed at 7 but sets the two after it.
TEST(ReadConfig, ReadsThreeNumbersAndLimitsThem) {
  struct Case {
    // A std::string with its length given, because the binary case begins with a zero byte and a
    // plain literal would end there.
    std::string file;
    Triple want;
  };
  // The settings start as 7, 1, 1 so that values left alone show.
  const Case cases[] = {
      {" 250  1  0 \r\n", {250, 1, 0}},
      {" 20000  5 -1 \r\n", {10000, 0, 0}},
      {"-40,1,1\r\n", {0, 1, 1}},
      {"300\r\n0\r\n1\r\n", {300, 0, 1}},
      {" 300 \r\n", {300, 1, 1}},        // fewer numbers: the rest keep their values
      {"fast 0 0\r\n", {7, 0, 0}},       // text where a number belongs is not read
      {" 99999  0  0 \r\n", {7, 0, 0}},  // neither is a number past the 16-bit range
      {std::string("\0\xff\x1b[2J", 6), {7, 1, 1}},
      {"", {7, 1, 1}},
      // An empty field is no value, so that a file cut short never reads as speed 0.
      {"\r\n", {7, 1, 1}},
      {",,0\r\n", {7, 1, 0}},
      {" 300 \r\n\r\n 0 \r\n", {300, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    writeFile(dir.file("Config.dat"), c.file);
    Settings settings{7, 1, 1};
    readConfig(settings, dir.file("Config.dat"));
    expectSettings(settings, c.want);
  }
}

// The colour letters follow the three settings, on a line of their own as the game writes them
// or as a fourth number; a file without them (every older one) leaves them as they were.
TEST(ReadConfig, ReadsTheColourLettersAfterTheThreeSettings) {
  struct Case {
    std::string file;
    int before, want;
  };
  const Case cases[] = {
      {" 250  1  0 \r\n 1 \r\n", 0, 1}, {" 250  1  0 \r\n 0 \r\n", 1, 0},
      {" 250  1  0  1 \r\n", 0, 1},     {"250\r\n1\r\n0\r\n1\r\n", 0, 1},
      {" 250  1  0 \r\n", 0, 0},        {" 250  1  0 \r\n", 1, 1},
      {" 250  1  0 \r\n 7 \r\n", 1, 0}, {" 250  1  0 \r\n on \r\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    writeFile(dir.file("Config.dat"), c.file);
    Settings settings{7, 0, 1, static_cast<int16_t>(c.before)};
    readConfig(settings, dir.file("Config.dat"));
    expectSettings(settings, {250, 1, 0});
    EXPECT_EQ(settings.colourLetters, c.want);
  }
}

// With no file to read, these zeros are what a new Settings holds.
TEST(ReadConfig, MissingFileLeavesEverySettingAtZero) {
  InTempDir here;
  Settings settings;
  readConfig(settings);
  expectSettings(settings, {0, 0, 0});
}

TEST(WriteConfig, WritesOneLineOfNumberTexts) {
  struct Case {
    Triple settings;
    std::string bytes;
  };
  // Each number has a space before and after it, so two spaces part neighbours and one stands
  // before the line end.
  const Case cases[] = {
      {{250, 1, 0}, " 250  1  0 \r\n"},
      {{0, 0, 1}, " 0  0  1 \r\n"},
      {{10000, 1, 1}, " 10000  1  1 \r\n"},
  };
  for (const Case& c : cases) {
    InTempDir here;
    writeFile("Config.dat", "an older, longer file that must go entirely\r\n");
    // Triple holds int, and narrowing to int16_t inside braces does not compile without the casts.
    const Settings s{static_cast<int16_t>(c.settings.speed), static_cast<int16_t>(c.settings.mode),
                     static_cast<int16_t>(c.settings.redraw)};
    EXPECT_TRUE(writeConfig(s));
    EXPECT_EQ(readFile("Config.dat"), c.bytes);
  }
}

// With the colour letters on, the first line is still the one line of the three settings, and
// the letters stand alone on a second line; off, the file is the one line it always was.
TEST(WriteConfig, TheColourLettersGoOnALineOfTheirOwn) {
  InTempDir here;
  EXPECT_TRUE(writeConfig(Settings{500, 1, 0, 1}));
  EXPECT_EQ(readFile("Config.dat"), " 500  1  0 \r\n 1 \r\n");
  Settings read;
  readConfig(read);
  EXPECT_EQ(read, (Settings{500, 1, 0, 1}));
  EXPECT_TRUE(writeConfig(Settings{500, 1, 0, 0}));
  EXPECT_EQ(readFile("Config.dat"), " 500  1  0 \r\n");
}

TEST(WriteConfig, ReportsAFileThatCannotBeWritten) {
  InTempDir here;
  // A folder already holding the name makes opening it for writing fail, whatever rights the test
  // runs with.
  std::filesystem::create_directory("Config.dat");
  EXPECT_FALSE(writeConfig(Settings{250, 1, 0}));
}

// The player's choice of who may read their settings stays; a new file follows the umask; a
// Config.dat made read-only is left as it is.
TEST(WriteConfig, KeepsTheFilesModeAndANewOneFollowsTheUmask) {
  namespace fs = std::filesystem;
  InTempDir here;
  const mode_t before = umask(077);
  EXPECT_TRUE(writeConfig(Settings{250, 1, 0}));
  EXPECT_EQ(fs::status("Config.dat").permissions(), fs::perms(0600));
  umask(022);
  fs::permissions("Config.dat", fs::perms(0640));
  EXPECT_TRUE(writeConfig(Settings{500, 1, 0}));
  EXPECT_EQ(fs::status("Config.dat").permissions(), fs::perms(0640));
  fs::permissions("Config.dat", fs::perms(0444));
  EXPECT_FALSE(writeConfig(Settings{900, 0, 1}));
  EXPECT_EQ(fs::status("Config.dat").permissions(), fs::perms(0444));
  EXPECT_EQ(readFile("Config.dat"), " 500  1  0 \r\n");
  umask(before);
}

class SettingsScreenTest : public ShellTest {
 protected:
  SettingsScreenTest() {
    settings = {250, 1, 0};
    screen.setColour(15, 1);
  }
  // Leaving the screen writes Config.dat to the current directory, so each test gets its own.
  InTempDir here;
};

TEST_F(SettingsScreenTest, ShowsTheSettingsWithYellowHotLetters) {
  pressKeys({keys::Enter});
  showSettings(screen, settings);
  EXPECT_EQ(shown(5, 11, 11), " ");  // the box's marker is blanked
  EXPECT_EQ(shown(7, 13, 22), "Speed: 250");
  EXPECT_EQ(shown(8, 13, 27), "Redraw Type:  0");  // the digit stands in column 27
  EXPECT_EQ(shown(10, 13, 59), "<ENTER> Saves settings and returns to Tarnwick.");
  for (int row : {7, 8}) {
    // Column 13 holds the S of Speed and the R of Redraw; column 14 is the letter after it, in the
    // ordinary colour.
    EXPECT_EQ(foregroundAt(row, 13), 14);
    EXPECT_EQ(foregroundAt(row, 14), 15);
    EXPECT_EQ(backgroundAt(row, 13), 1);
  }
  // Enter saves even when nothing was changed.
  EXPECT_EQ(readFile("Config.dat"), " 250  1  0 \r\n");
}

TEST_F(SettingsScreenTest, SpeedAndRedrawQuestionsExplainTheirValues) {
  struct Case {
    std::string key;
    std::string first, second;
  };
  const Case cases[] = {
      {"s", "Enter you maximum game speed.  Bigger numbers make it run",
       "slower.  Numbers can't be bigger than 10000."},
      {"R", "Enter the redraw type you want.  1 is line-by-line redraw.",
       "2 is redraw after file is loaded."},
  };
  for (const Case& c : cases) {
    pressKey(c.key);
    // The screen waits for the typed value: what it shows then is the question.
    EXPECT_THROW(showSettings(screen, settings), OutOfKeys);
    // The last column is inclusive: a text of 44 characters starting at column 11 ends at 54,
    // which is 10 plus its length.
    EXPECT_EQ(shown(12, 11, 10 + static_cast<int>(c.first.size())), c.first);
    EXPECT_EQ(shown(13, 11, 10 + static_cast<int>(c.second.size())), c.second);
  }
}

TEST_F(SettingsScreenTest, TypedSpeedIsLimitedWhileTheScreenShowsItAsTyped) {
  struct Case {
    std::string key, typed;
    int stored;
  };
  // The stored speed runs 250, 10000, 0, 750. Each case expects a value other than the one before
  // it, so an answer that was not stored would show.
  const Case cases[] = {{"s", "20000", 10000}, {"S", "-5", 0}, {"s", "750", 750}};
  for (const Case& c : cases) {
    pressKey(c.key);
    typeText(c.typed + "\r");
    pressKey(keys::Enter);
    showSettings(screen, settings);
    EXPECT_EQ(settings.gameSpeed, c.stored);
    EXPECT_EQ(shown(7, 20, 19 + static_cast<int>(c.typed.size())), c.typed);
    EXPECT_EQ(shown(12, 11, 69), std::string(59, ' '));
    EXPECT_EQ(readFile("Config.dat"), " " + std::to_string(c.stored) + "  1  0 \r\n");
  }
  // The next visit shows the stored value.
  settings.gameSpeed = 10000;
  pressKeys({keys::Enter});
  showSettings(screen, settings);
  EXPECT_EQ(shown(7, 13, 24), "Speed: 10000");
}

TEST_F(SettingsScreenTest, RedrawTypeOtherThanOneStoresZero) {
  struct Case {
    std::string key, typed;
    int stored;
  };
  // From the fixture's 0 the expected values alternate 1, 0, 1, 0, so every case has to change the
  // setting.
  const Case cases[] = {{"r", "1", 1}, {"r", "2", 0}, {"R", "1", 1}, {"r", "-1", 0}};
  for (const Case& c : cases) {
    pressKey(c.key);
    typeText(c.typed + "\r");
    pressKey(keys::Enter);
    showSettings(screen, settings);
    EXPECT_EQ(settings.redrawType, c.stored) << c.typed;
  }
}

// Enter alone (or blanks) is no answer: the setting stays, and its field shows it again.
TEST_F(SettingsScreenTest, AnEmptyAnswerKeepsTheValue) {
  struct Case {
    std::string key, typed;
    Triple before;
    int row, first, last;
    std::string field;
    std::string file;
  };
  // The speed field is read over five columns, so "250  " also proves that nothing typed is left
  // behind the number.
  const Case cases[] = {
      {"s", "", {250, 1, 0}, 7, 20, 24, "250  ", " 250  1  0 \r\n"},
      {"S", "   ", {9000, 0, 1}, 7, 20, 24, "9000 ", " 9000  0  1 \r\n"},
      {"r", "", {250, 1, 1}, 8, 27, 27, "1", " 250  1  1 \r\n"},
      {"R", "  ", {0, 0, 0}, 8, 27, 27, "0", " 0  0  0 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + "[" + c.typed + "]");
    settings = {static_cast<int16_t>(c.before.speed), static_cast<int16_t>(c.before.mode),
                static_cast<int16_t>(c.before.redraw)};
    pressKey(c.key);
    typeText(c.typed + "\r");
    pressKey(keys::Enter);
    showSettings(screen, settings);
    expectSettings(settings, c.before);
    EXPECT_EQ(shown(c.row, c.first, c.last), c.field);
    EXPECT_EQ(readFile("Config.dat"), c.file);
  }
}

// C switches the colour letters at once and says what they are; Enter keeps them in the file.
TEST_F(SettingsScreenTest, CSwitchesTheColourLetters) {
  pressKeys({keys::Enter});
  showSettings(screen, settings);
  EXPECT_EQ(shown(9, 13, 49), "Colour letters on keys and doors: off");
  EXPECT_EQ(foregroundAt(9, 13), 14);
  EXPECT_EQ(foregroundAt(9, 14), 15);

  pressKeys({"c", keys::Enter});
  showSettings(screen, settings);
  EXPECT_EQ(settings.colourLetters, 1);
  EXPECT_EQ(shown(9, 13, 49), "Colour letters on keys and doors: on ");
  const std::string first = "Keys show their colour's first letter, doors its capital:";
  const std::string second = "b B blue, g G green, y Y yellow, w W white, m M magenta.";
  EXPECT_EQ(shown(12, 11, 69), first + std::string(59 - first.size(), ' '));
  EXPECT_EQ(shown(13, 11, 69), second + std::string(59 - second.size(), ' '));
  EXPECT_EQ(readFile("Config.dat"), " 250  1  0 \r\n 1 \r\n");

  // A question afterwards stands on rows of its own; C again switches them off.
  pressKeys({"C", "s"});
  EXPECT_THROW(showSettings(screen, settings), OutOfKeys);
  EXPECT_EQ(settings.colourLetters, 0);
  EXPECT_EQ(shown(13, 11, 69),
            "slower.  Numbers can't be bigger than 10000." + std::string(15, ' '));
}

TEST_F(SettingsScreenTest, OtherKeysChangeNothing) {
  pressKeys({"x", keys::Up, keys::Esc, "q", keys::Enter});
  showSettings(screen, settings);
  expectSettings(settings, {250, 1, 0});
  // Had Esc or q ended the screen, the keys after it would still be waiting.
  EXPECT_EQ(screen.scriptedKeysLeft(), 0u);
}

// Both calls use one screen, so the second also shows that the mode can change after it was first
// set.
TEST(DisplayMode, SelectsTheScanLinesOfTheMode) {
  MemoryScreen screen;
  setDisplayMode(screen, Settings{0, 0, 0});
  EXPECT_EQ(screen.scanLines(), 350);
  setDisplayMode(screen, Settings{0, 1, 0});
  EXPECT_EQ(screen.scanLines(), 400);
}

}  // namespace
}  // namespace tarn::test
