// The recording file: every event as the recorder writes it and as the reader gives it back, and
// broken, cut and hostile files, each refused with one line that names the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "persistence/recording_file.h"
#include "screen/key_table.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

const std::string firstLine = "tarnwick recording 3\n";
// Two words of sixteen hex digits each. The zeros in front belong to the form: "random 7 f" is
// refused in the ShortGenerator case.
const std::string generator = "random 0000000000000007 000000000000000f\n";
// The first number is the game speed, as in the settings of a game at speed 500; 10001 is refused
// in the SpeedTooHigh case.
const std::string header = firstLine + generator + "settings 500 1 0\n";
// The older starts differ from header in the version digit alone, but that digit decides which
// event forms the reader takes: "key 3 right" and "window 25 590000" are good under them and
// broken under version 3, where a key line also carries its read and its wait.
const std::string firstVersionHeader = "tarnwick recording 1\n" + generator + "settings 500 1 0\n";
const std::string secondVersionHeader = "tarnwick recording 2\n" + generator + "settings 500 1 0\n";

// The words that follow the tick in a state, over or end line. They begin with a space and end
// without a newline, so a caller writes "state 100" before them and "\n" after. The values come
// from no game played here: the reader checks their form and gives them back, so one set serves
// every line.
std::string stateWords() {
  return " title=8b13a5a7a3f362d2 x=31 y=7 health=100 maxhealth=100 ammo=5 score=0 gems=0 "
         "torches=0 keys=a09d945a1cd8d6e5 cells=9485c5f6c8c858d1 creatures=8c0303e5c3a85bf1 "
         "items=6d6b50b8b2f8b4ea objects=b95879d05930649a shots=d6d7c0c9db5a6bc5 "
         "random=bb871ee1af1fda42";
}

// Tick 0 lies before the first state line, due at tick 100, so this end line can follow a start
// directly. An end at tick 100 would need its state line first.
const std::string ending = "end 0" + stateWords() + "\n";

// Reads the whole file; returns the events' lines as the writer gives them back, and the error.
struct ReadBack {
  // The start comes first as a single entry, although it spans three lines or more, and then one
  // entry for each event. Empty when the start itself is refused; when a later line is refused,
  // the events before it are still here.
  std::vector<std::string> lines;
  // Empty when the file was read through to its end without complaint.
  std::string error;
};

// Drives the reader the way its callers must: the start first, then the events in order, and the
// error last.
ReadBack readBack(const std::string& path) {
  ReadBack back;
  RecordingReader reader(path);
  RecordingStart start;
  // A refused start leaves no version to write events in, so none are asked for and the reason is
  // picked up from the reader below.
  if (reader.readStart(start)) {
    back.lines.push_back(recordingStartText(start));
    for (RecordedEvent event; reader.next(event);) {
      // The event is written in the form of the file's own version. Without the version a key from
      // an old file would come back with a read and a wait, and would not match its line.
      back.lines.push_back(recordedEventLine(event, start.version));
    }
  }
  // next() gives false both after the last event and at a broken line; the error is what tells the
  // two apart, so it is taken after the loop.
  back.error = reader.error();
  return back;
}

// The lines after the start, each as it stands; the whole also with CR LF line ends, as a file
// passed through another system may have them.
void expectReadBack(const std::string& start, const std::vector<std::string>& events) {
  // Both passes expect the same lines with plain LF, so the reader has to drop the CR wherever a
  // line ends, within a saved game too.
  for (const bool crlf : {false, true}) {
    std::string text = start;
    for (const std::string& line : events) text += line;
    text += "\n  \n";  // blank lines after the end, as an editor may leave them
    if (crlf) {
      std::string withCr;
      // Each LF becomes CR LF and every other byte stays as it is, so the three newlines of header
      // become three CR LF pairs.
      for (const char c : text) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = withCr;
    }
    writeFile("game.rec", text);
    const ReadBack back = readBack("game.rec");
    EXPECT_EQ(back.error, "") << (crlf ? "CR LF" : "LF");
    // The count has to stop the check here, since the loop below indexes back.lines by the number
    // of events expected. The one extra entry is the start.
    ASSERT_EQ(back.lines.size(), events.size() + 1);
    EXPECT_EQ(back.lines[0], start);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(back.lines[i + 1], events[i]);
  }
}

// The order of the lines matters as much as their form. Ticks may repeat but not go back, and a
// state line is due at tick 100. From "over 150" none is due until the game goes on: the jump to
// tick 90000 needs no state lines between. After the second game over, play resumes at tick 91000
// and the next state line stands at 91100. Within tick 8 the keys are numbered by read, 1 to 3,
// and an fkey line stands where it fell among them.
TEST(RecordingFile, EveryEventReadsBackAsItWasWritten) {
  InTempDir here;
  expectReadBack(header, {
                             "open 0 39e9986377e250ad start.tbk\n",
                             "key 3 1 0 right\n",
                             "key 4 1 0 up\n",
                             "key 5 2 0 down\n",
                             "key 6 1 0 left\n",
                             "key 7 1 0 space\n",
                             "fkey 8 0 wait 2\n",
                             "key 8 1 1250000 x6f\n",
                             "key 8 2 90000 enter\n",
                             "open 8 refused huge.tbk\n",
                             "fkey 8 2 wait 1\n",
                             "key 8 3 700000 esc\n",
                             "fkey 9 0 wait 2\n",
                             "key 9 1 0 x6f\n",
                             "key 9 2 500 esc\n",
                             "open 9 none\n",
                             "key 10 4 12000 enter\n",
                             "fkey 10 5 read 3\n",
                             "key 10 5 0 x61\n",
                             "key 11 1 0 f5\n",
                             "key 12 1 0 alt-f1\n",
                             "key 13 1 0 xdb\n",
                             "changed 30 250 0 1\n",
                             "board 40 292450b3c6d657a3 boards/my%20hollow%25.tbk\n",
                             "state 100" + stateWords() + "\n",
                             "over 150" + stateWords() + "\n",
                             "fkey 90000 0 wait 3\n",
                             "over 90001" + stateWords() + "\n",
                             "fkey 91000 0 wait 2\n",
                             "key 91000 1 300000 x6f\n",
                             "key 91000 2 100000 enter\n",
                             "open 91000 39e9986377e250ad start.tbk\n",
                             "state 91100" + stateWords() + "\n",
                             "end 91120" + stateWords() + "\n",
                         });
}

// Recordings of the first two versions: the tick's own key alone (the second names more keys),
// and its text windows' lengths.
TEST(RecordingFile, TheSecondVersionStillReads) {
  InTempDir here;
  // The keys carry no read and no wait here, and the window line holds the length itself. State
  // lines are due as in version 3, so the end at tick 120 needs the one at 100.
  expectReadBack(secondVersionHeader, {
                                          "open 0 39e9986377e250ad start.tbk\n",
                                          "key 3 right\n",
                                          "key 8 enter\n",
                                          "key 10 x61\n",
                                          "key 11 f5\n",
                                          "key 12 alt-f1\n",
                                          "key 13 xdb\n",
                                          "window 25 590000\n",
                                          "changed 30 250 0 1\n",
                                          "state 100" + stateWords() + "\n",
                                          "end 120" + stateWords() + "\n",
                                      });
}

TEST(RecordingFile, TheFirstVersionStillReads) {
  InTempDir here;
  // The keys listed are ones whose form in the file equals the form written now. An up arrow as
  // "x0048" would be read, but would come back as "up" and fail this comparison; such keys have a
  // test of their own below.
  expectReadBack(firstVersionHeader, {
                                         "open 0 39e9986377e250ad start.tbk\n",
                                         "key 3 right\n",
                                         "key 8 enter\n",
                                         "key 9 esc\n",
                                         "key 10 x61\n",
                                         "window 25 590000\n",
                                         "changed 30 250 0 1\n",
                                         "state 100" + stateWords() + "\n",
                                         "end 120" + stateWords() + "\n",
                                     });
}

// A game taken up from its save starts with the save, whole, whatever its lines hold.
TEST(RecordingFile, TheSaveItStartsFromReadsBackWhole) {
  InTempDir here;
  // Four lines, the number "saved 4" gives. The reader takes them by that count and not by their
  // words, so the bare "end" closes the save and is no event. The folder line of 70,000 letters
  // has to come through whole.
  const std::string saved = "tarnwick-save 1\nfolder " + std::string(70'000, 'f') +
                            "\nmessage-text state 100 end 0\nend\n";
  expectReadBack(header + "saved 4\n" + saved,
                 {"key 3 1 0 right\n", "end 5" + stateWords() + "\n"});
  // A start left at its defaults is written as version 3 with all settings 0. The 4 after "saved"
  // is worked out by the writer from the text, and the save has to be the last thing in the start,
  // since the events follow straight after it.
  RecordingStart start;
  start.saved = saved;
  const std::string text = recordingStartText(start);
  EXPECT_TRUE(text.starts_with("tarnwick recording 3\nrandom "));
  EXPECT_TRUE(text.ends_with("\nsettings 0 0 0\nsaved 4\n" + saved));
}

// Version 1 is read as it was written, and the start says so: its replay passes over the letters
// that game did nothing with.
TEST(RecordingFile, AVersion1RecordingIsReadAndSaysItsVersion) {
  InTempDir here;
  // The key's byte 0x77 is the letter w, which has no name and so stands in hex. The end at tick 9
  // comes before any state line is due.
  writeFile("old.rec", "tarnwick recording 1\n" + generator + "settings 500 1 0\nkey 3 x77\nend 9" +
                           stateWords() + "\n");
  RecordingReader reader("old.rec");
  RecordingStart start;
  ASSERT_TRUE(reader.readStart(start)) << reader.error();
  EXPECT_EQ(start.version, 1);
  RecordedEvent key;
  ASSERT_TRUE(reader.next(key));
  EXPECT_EQ(keyForm(key.key), "w");
  // The first 21 characters are the first line with its newline. The start is written back under
  // the version it was read with, not the newest.
  EXPECT_EQ(recordingStartText(start).substr(0, 21), "tarnwick recording 1\n");
}

TEST(RecordingFile, KeysAndPathsComeBackByteForByte) {
  RecordedEvent key = recordedEvent(RecordedEvent::Kind::Key);
  key.tick = 12;
  key.key = InputEvent::ofEditing(EditingKey::Right);
  key.read = 3;
  key.waited = 2500;
  // After the tick come the number of the read that took the key and how long it waited, here 3
  // and 2500.
  EXPECT_EQ(recordedEventLine(key), "key 12 3 2500 right\n");
  // Version 1 has no place for the read or the wait, so both are dropped in writing.
  EXPECT_EQ(recordedEventLine(key, 1), "key 12 right\n");
  // A character without a name is written as x and two hex digits.
  key.key = InputEvent::ofCharacter(0x7f);
  EXPECT_EQ(recordedEventLine(key), "key 12 3 2500 x7f\n");
  RecordedEvent open = recordedEvent(RecordedEvent::Kind::Open);
  open.checksum = "0123456789abcdef";
  // Space becomes %20, the newline %0a and the percent sign %25, while the slash stays. Unescaped,
  // a space would split the path into two words and a newline would end the event; the percent
  // sign needs its own escape so that a name holding "%20" does not come back with a space.
  open.path = "a b/c\n%.tbk";
  EXPECT_EQ(recordedEventLine(open), "open 0 0123456789abcdef a%20b/c%0a%25.tbk\n");
}

// The first recordings wrote every key but seven as x and its bytes in hex: NUL and the scan
// code for an extended key. They read as the keys they were, which are written by name now.
TEST(RecordingFile, KeysInTheFirstRecordingsFormsReadAsTheirKeys) {
  InTempDir here;
  // On the left the form in the file, on the right the form written back. "x0048" is NUL and scan
  // code 48 hex, the up arrow; "x20" is a single byte, the space. The last three have no name and
  // come back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"x0048", "up"},     {"x004d", "right"},     {"x0047", "home"},   {"x0051", "pagedown"},
      {"x004c", "centre"}, {"x000f", "shift-tab"}, {"x003b", "f1"},     {"x0044", "f10"},
      {"x0085", "f11"},    {"x0086", "f12"},       {"x0068", "alt-f1"}, {"x0071", "alt-f10"},
      {"x20", "space"},    {"x0d", "enter"},       {"x1b", "esc"},      {"x08", "backspace"},
      {"x09", "tab"},      {"x61", "x61"},         {"x01", "x01"},      {"xff", "xff"},
  };
  std::string text = firstVersionHeader;
  // All the keys share tick 5, which is allowed, as a tick may repeat.
  for (const auto& [old, name] : cases) text += "key 5 " + old + "\n";
  writeFile("old.rec", text + "end 5" + stateWords() + "\n");
  const ReadBack back = readBack("old.rec");
  EXPECT_EQ(back.error, "");
  // Two entries more than the keys: the start before them and the end line after them, which is
  // why the keys are looked up from i + 1.
  ASSERT_EQ(back.lines.size(), std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(back.lines[i + 1], "key 5 " + cases[i].second + "\n") << cases[i].first;
  }
}

// Bytes that no key has, as only a hand-made file holds them, are no key.
TEST(RecordingFile, BytesOfNoKeyAreRefused) {
  InTempDir here;
  // Each misses a good form by a little: a NUL alone or with a scan code no key has, a byte too
  // many after "x0048", two characters in one key, hex digits that are missing, wrong or in
  // capitals, and names that are close to real ones, such as "alt-f11" one past "alt-f10".
  for (const char* name : {"x00", "x0000", "x0001", "x00ff", "x0048ff", "x4142", "x", "x6", "xg1",
                           "X61", "x0A", "F1", "alt-f11", "shift-f1", "altf1"}) {
    writeFile("hand.rec", header + "key 5 " + name + "\n" + "end 5" + stateWords() + "\n");
    EXPECT_EQ(readBack("hand.rec").error, "hand.rec, line 4: the key line is broken") << name;
  }
}

struct BrokenCase {
  // Becomes part of the test's name, so it must be unique within the list and made of letters,
  // digits or underscores, as GoogleTest requires.
  std::string name;
  std::string text;
  // The whole message, compared exactly: file name, line number where there is one, and reason.
  std::string error;
  // GoogleTest finds this by the argument's type and prints the case by its name. Otherwise it
  // would fall back on dumping the bytes of the struct.
  friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenRecording : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecording, IsRefusedWithOneLine) {
  InTempDir here;
  writeFile("broken.rec", GetParam().text);
  // The events read before the broken line are not looked at, so a case may begin with good ones,
  // as TickGoesBack does.
  EXPECT_EQ(readBack("broken.rec").error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    RecordingFile, BrokenRecording,
    ::testing::Values(
        BrokenCase{"Empty", "", "broken.rec: is empty: not a recording"},
        BrokenCase{"NotARecording", "tarnwick board 1\n",
                   "broken.rec, line 1: is not a recording of this game"},
        BrokenCase{"LaterVersion", "tarnwick recording 4\n" + generator,
                   "broken.rec, line 1: is a recording of version 4; this game reads 1 to 3"},
        BrokenCase{"VersionZero", "tarnwick recording 0\n" + generator,
                   "broken.rec, line 1: is a recording of version 0; this game reads 1 to 3"},
        BrokenCase{"NoSettings", firstLine + generator,
                   "broken.rec, line 2: ends before its settings"},
        BrokenCase{"ShortGenerator", firstLine + "random 7 f\nsettings 500 1 0\n",
                   "broken.rec, line 2: the generator's line is broken"},
        BrokenCase{"SpeedTooHigh", firstLine + generator + "settings 10001 0 0\n",
                   "broken.rec, line 3: the settings' line is broken"},
        BrokenCase{"CutShort", header + "key 5 1 0 right\n",
                   "broken.rec, line 5: the recording is cut short: it has no end line"},
        BrokenCase{"CutInALine", header + "key 5 1 0 rig",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"TickGoesBack", header + "key 5 1 0 right\nkey 4 1 0 left\n" + ending,
                   "broken.rec, line 5: the tick goes back"},
        BrokenCase{"TickTooLarge", header + "key 9999999999999999999999 up\n",
                   "broken.rec, line 4: the tick is not a number of ticks"},
        BrokenCase{"NegativeTick", header + "key -1 up\n",
                   "broken.rec, line 4: the tick is not a number of ticks"},
        BrokenCase{"UnknownKey", header + "key 5 1 0 sideways\n",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"UnknownEvent", header + "jump 5 high\n",
                   "broken.rec, line 4: not an event of a recording"},
        BrokenCase{"BoardFromTheRoot", header + "open 0 0123456789abcdef /etc/passwd\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"BoardWithNul", header + "board 0 0123456789abcdef a%00.tbk\n",
                   "broken.rec, line 4: the board line is broken"},
        BrokenCase{"ShortChecksum", header + "open 0 0123 start.tbk\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"WindowOfTwoDays", firstVersionHeader + "window 3 172800000000\n",
                   "broken.rec, line 4: the window line is broken"},
        BrokenCase{"StateLineMissing", header + "key 250 1 0 up\n",
                   "broken.rec, line 4: the state line of tick 100 is missing"},
        BrokenCase{"EndWithoutItsStateLine", header + "end 100" + stateWords() + "\n",
                   "broken.rec, line 4: the state line of tick 100 is missing"},
        BrokenCase{"StateLineOutOfPlace", header + "state 50" + stateWords() + "\n",
                   "broken.rec, line 4: a state line out of its place"},
        BrokenCase{"StateFieldMissing", header + "state 100 title=0\n",
                   "broken.rec, line 4: the state line is broken"},
        BrokenCase{"MoreAfterTheEnd", header + ending + "\nkey 0 1 0 up\n",
                   "broken.rec, line 6: there is more after the end line"},
        BrokenCase{"LineTooLong", header + std::string(100'000, 'k') + "\n",
                   "broken.rec, line 4: the line is too long"},
        BrokenCase{"AKeyOfTheFirstVersion", header + "key 5 right\n",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"AKeyOfNoRead", header + "key 5 0 0 right\n",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"AKeyThatWaitedTwoDays", header + "key 5 1 172800000000 enter\n",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"AWindowOfTheFirstVersion", header + "window 3 590000\n",
                   "broken.rec, line 4: the window line is broken"},
        BrokenCase{"AFunctionKeyF5", header + "fkey 5 0 wait 5\n",
                   "broken.rec, line 4: the fkey line is broken"},
        BrokenCase{"AFunctionKeyNowhere", header + "fkey 5 0 later 1\n",
                   "broken.rec, line 4: the fkey line is broken"},
        BrokenCase{"AFunctionKeyInNoRead", header + "fkey 5 0 read 3\n",
                   "broken.rec, line 4: the fkey line is broken"},
        BrokenCase{"AFunctionKeyOfTheFirstVersion", firstVersionHeader + "fkey 5 0 wait 1\n",
                   "broken.rec, line 4: the fkey line is broken"},
        BrokenCase{"AnOpenOfNothingWithAPath", header + "open 5 none start.tbk\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"AnOpenWithoutItsChecksum", header + "open 5  start.tbk\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"ARefusedBoardLine", header + "board 5 refused start.tbk\n",
                   "broken.rec, line 4: the board line is broken"},
        BrokenCase{"AGameOverWithinAGameOver",
                   header + "over 50" + stateWords() + "\nover 60" + stateWords() + "\n",
                   "broken.rec, line 5: a game over within a game over"},
        BrokenCase{"AGameOverAfterItsStateLine", header + "over 150" + stateWords() + "\n",
                   "broken.rec, line 4: the state line of tick 100 is missing"},
        BrokenCase{"NoStateLineAfterTheGameOver",
                   header + "over 50" + stateWords() + "\nfkey 5000 0 wait 2\nkey 5100 1 0 x6f\n",
                   "broken.rec, line 6: the state line of tick 5100 is missing"},
        BrokenCase{"AStateLineOutOfPlaceInTheGameOver",
                   header + "over 50" + stateWords() + "\nstate 5050" + stateWords() + "\n",
                   "broken.rec, line 5: a state line out of its place"},
        BrokenCase{"ASavedGameCutShort", header + "saved 3\ntarnwick-save 1\n",
                   "broken.rec, line 6: the saved game is cut short"},
        BrokenCase{"ASavedGameOfNoLines", header + "saved 0\n" + ending,
                   "broken.rec, line 4: the saved game's line is broken"},
        BrokenCase{"ASavedGameOfFirstVersion", firstVersionHeader + "saved 1\nend\n" + ending,
                   "broken.rec, line 4: not an event of a recording"},
        BrokenCase{"Binary", std::string("\0\xff\x1b[2J\n", 6),
                   "broken.rec, line 1: is not a recording of this game"}),
    [](const auto& info) { return info.param.name; });

// Neither message has a line number, since no line was reached.
TEST(RecordingFile, AFolderOrNoFileIsRefused) {
  InTempDir here;
  fs::create_directory("folder.rec");
  EXPECT_EQ(readBack("folder.rec").error, "folder.rec: is not a regular file");
  EXPECT_EQ(readBack("none.rec").error, "none.rec: cannot be opened");
}

// Whatever stands under the name, it is looked at before a byte is read, and said in one line.
TEST(RecordingFile, WhatIsNoRecordingFileIsRefusedAtOnce) {
  InTempDir here;
  for (HostileKind kind : hostileKinds) {
    const std::string name = hostileName(kind) + ".rec";
    plantHostile(kind, name);
    const std::string why =
        kind == HostileKind::Sparse8GB ? "is too large" : "is not a regular file";
    EXPECT_EQ(readBack(name).error, name + ": " + why);
  }
}

// The name comes to a terminal in the message: control bytes in it are shown as "?".
TEST(RecordingFile, TheNameInTheMessageIsPrintable) {
  InTempDir here;
  writeFile("a\x1b[2Jb.rec", "");
  // Just the escape byte turns into "?"; the "[2J" after it is printable and stays. The file is
  // empty so that there is a message to look at.
  EXPECT_EQ(readBack("a\x1b[2Jb.rec").error, "a?[2Jb.rec: is empty: not a recording");
}

}  // namespace
}  // namespace tarn::test
