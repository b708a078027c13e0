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

const std::string firstLine = "tarnwick recording 2\n";
const std::string generator = "random 0000000000000007 000000000000000f\n";
const std::string header = firstLine + generator + "settings 500 1 0\n";

std::string stateWords() {
  return " title=8b13a5a7a3f362d2 x=31 y=7 health=100 maxhealth=100 ammo=5 score=0 gems=0 "
         "torches=0 keys=a09d945a1cd8d6e5 cells=9485c5f6c8c858d1 creatures=8c0303e5c3a85bf1 "
         "items=6d6b50b8b2f8b4ea objects=b95879d05930649a shots=d6d7c0c9db5a6bc5 "
         "random=bb871ee1af1fda42";
}

const std::string ending = "end 0" + stateWords() + "\n";

// Reads the whole file; returns the events' lines as the writer gives them back, and the error.
struct ReadBack {
  std::vector<std::string> lines;
  std::string error;
};

ReadBack readBack(const std::string& path) {
  ReadBack back;
  RecordingReader reader(path);
  RecordingStart start;
  if (reader.readStart(start)) {
    back.lines.push_back(recordingStartText(start));
    for (RecordedEvent event; reader.next(event);) back.lines.push_back(recordedEventLine(event));
  }
  back.error = reader.error();
  return back;
}

TEST(RecordingFile, EveryEventReadsBackAsItWasWritten) {
  InTempDir here;
  const std::vector<std::string> events = {
      "open 0 39e9986377e250ad start.tbk\n",
      "key 3 right\n",
      "key 4 up\n",
      "key 5 down\n",
      "key 6 left\n",
      "key 7 space\n",
      "key 8 enter\n",
      "key 9 esc\n",
      "key 10 x61\n",
      "key 11 f5\n",
      "key 12 alt-f1\n",
      "key 13 xdb\n",
      "window 25 590000\n",
      "changed 30 250 0 1\n",
      "board 40 292450b3c6d657a3 boards/my%20hollow%25.tbk\n",
      "state 100" + stateWords() + "\n",
      "end 120" + stateWords() + "\n",
  };
  std::string text = header;
  for (const std::string& line : events) text += line;
  text += "\n  \n";  // blank lines after the end, as an editor may leave them
  writeFile("game.rec", text);
  const ReadBack back = readBack("game.rec");
  EXPECT_EQ(back.error, "");
  ASSERT_EQ(back.lines.size(), events.size() + 1);
  EXPECT_EQ(back.lines[0], header);
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(back.lines[i + 1], events[i]);
}

// Version 1 is read as it was written, and the start says so: its replay passes over the letters
// that game did nothing with.
TEST(RecordingFile, AVersion1RecordingIsReadAndSaysItsVersion) {
  InTempDir here;
  writeFile("old.rec", "tarnwick recording 1\n" + generator + "settings 500 1 0\nkey 3 x77\nend 9" +
                           stateWords() + "\n");
  RecordingReader reader("old.rec");
  RecordingStart start;
  ASSERT_TRUE(reader.readStart(start)) << reader.error();
  EXPECT_EQ(start.version, 1);
  RecordedEvent key;
  ASSERT_TRUE(reader.next(key));
  EXPECT_EQ(keyForm(key.key), "w");
  EXPECT_EQ(recordingStartText(start).substr(0, 21), "tarnwick recording 2\n");
}

TEST(RecordingFile, KeysAndPathsComeBackByteForByte) {
  RecordedEvent key = recordedEvent(RecordedEvent::Kind::Key);
  key.tick = 12;
  key.key = InputEvent::ofEditing(EditingKey::Right);
  EXPECT_EQ(recordedEventLine(key), "key 12 right\n");
  key.key = InputEvent::ofCharacter(0x7f);
  EXPECT_EQ(recordedEventLine(key), "key 12 x7f\n");
  RecordedEvent open = recordedEvent(RecordedEvent::Kind::Open);
  open.checksum = "0123456789abcdef";
  open.path = "a b/c\n%.tbk";
  EXPECT_EQ(recordedEventLine(open), "open 0 0123456789abcdef a%20b/c%0a%25.tbk\n");
}

// The first recordings wrote every key but seven as x and its bytes in hex: NUL and the scan
// code for an extended key. They read as the keys they were, which are written by name now.
TEST(RecordingFile, KeysInTheFirstRecordingsFormsReadAsTheirKeys) {
  InTempDir here;
  const std::pair<std::string, std::string> cases[] = {
      {"x0048", "up"},     {"x004d", "right"},     {"x0047", "home"},   {"x0051", "pagedown"},
      {"x004c", "centre"}, {"x000f", "shift-tab"}, {"x003b", "f1"},     {"x0044", "f10"},
      {"x0085", "f11"},    {"x0086", "f12"},       {"x0068", "alt-f1"}, {"x0071", "alt-f10"},
      {"x20", "space"},    {"x0d", "enter"},       {"x1b", "esc"},      {"x08", "backspace"},
      {"x09", "tab"},      {"x61", "x61"},         {"x01", "x01"},      {"xff", "xff"},
  };
  std::string text = header;
  for (const auto& [old, name] : cases) text += "key 5 " + old + "\n";
  writeFile("old.rec", text + "end 5" + stateWords() + "\n");
  const ReadBack back = readBack("old.rec");
  EXPECT_EQ(back.error, "");
  ASSERT_EQ(back.lines.size(), std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(back.lines[i + 1], "key 5 " + cases[i].second + "\n") << cases[i].first;
  }
}

// Bytes that no key has, as only a hand-made file holds them, are no key.
TEST(RecordingFile, BytesOfNoKeyAreRefused) {
  InTempDir here;
  for (const char* name : {"x00", "x0000", "x0001", "x00ff", "x0048ff", "x4142", "x", "x6", "xg1",
                           "X61", "x0A", "F1", "alt-f11", "shift-f1", "altf1"}) {
    writeFile("hand.rec", header + "key 5 " + name + "\n" + "end 5" + stateWords() + "\n");
    EXPECT_EQ(readBack("hand.rec").error, "hand.rec, line 4: the key line is broken") << name;
  }
}

struct BrokenCase {
  std::string name;
  std::string text;
  std::string error;
  friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenRecording : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecording, IsRefusedWithOneLine) {
  InTempDir here;
  writeFile("broken.rec", GetParam().text);
  EXPECT_EQ(readBack("broken.rec").error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    RecordingFile, BrokenRecording,
    ::testing::Values(
        BrokenCase{"Empty", "", "broken.rec: is empty: not a recording"},
        BrokenCase{"NotARecording", "tarnwick board 1\n",
                   "broken.rec, line 1: is not a recording of this game"},
        BrokenCase{"LaterVersion", "tarnwick recording 3\n" + generator,
                   "broken.rec, line 1: is a recording of version 3; this game reads 1 to 2"},
        BrokenCase{"VersionZero", "tarnwick recording 0\n" + generator,
                   "broken.rec, line 1: is a recording of version 0; this game reads 1 to 2"},
        BrokenCase{"NoSettings", firstLine + generator,
                   "broken.rec, line 2: ends before its settings"},
        BrokenCase{"ShortGenerator", firstLine + "random 7 f\nsettings 500 1 0\n",
                   "broken.rec, line 2: the generator's line is broken"},
        BrokenCase{"SpeedTooHigh", firstLine + generator + "settings 10001 0 0\n",
                   "broken.rec, line 3: the settings' line is broken"},
        BrokenCase{"CutShort", header + "key 5 right\n",
                   "broken.rec, line 5: the recording is cut short: it has no end line"},
        BrokenCase{"CutInALine", header + "key 5 rig",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"TickGoesBack", header + "key 5 right\nkey 4 left\n" + ending,
                   "broken.rec, line 5: the tick goes back"},
        BrokenCase{"TickTooLarge", header + "key 9999999999999999999999 up\n",
                   "broken.rec, line 4: the tick is not a number of ticks"},
        BrokenCase{"NegativeTick", header + "key -1 up\n",
                   "broken.rec, line 4: the tick is not a number of ticks"},
        BrokenCase{"UnknownKey", header + "key 5 sideways\n",
                   "broken.rec, line 4: the key line is broken"},
        BrokenCase{"UnknownEvent", header + "jump 5 high\n",
                   "broken.rec, line 4: not an event of a recording"},
        BrokenCase{"BoardFromTheRoot", header + "open 0 0123456789abcdef /etc/passwd\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"BoardWithNul", header + "board 0 0123456789abcdef a%00.tbk\n",
                   "broken.rec, line 4: the board line is broken"},
        BrokenCase{"ShortChecksum", header + "open 0 0123 start.tbk\n",
                   "broken.rec, line 4: the open line is broken"},
        BrokenCase{"WindowOfTwoDays", header + "window 3 172800000000\n",
                   "broken.rec, line 4: the window line is broken"},
        BrokenCase{"StateLineMissing", header + "key 250 up\n",
                   "broken.rec, line 4: the state line of tick 100 is missing"},
        BrokenCase{"EndWithoutItsStateLine", header + "end 100" + stateWords() + "\n",
                   "broken.rec, line 4: the state line of tick 100 is missing"},
        BrokenCase{"StateLineOutOfPlace", header + "state 50" + stateWords() + "\n",
                   "broken.rec, line 4: a state line out of its place"},
        BrokenCase{"StateFieldMissing", header + "state 100 title=0\n",
                   "broken.rec, line 4: the state line is broken"},
        BrokenCase{"MoreAfterTheEnd", header + ending + "\nkey 0 up\n",
                   "broken.rec, line 6: there is more after the end line"},
        BrokenCase{"LineTooLong", header + std::string(100'000, 'k') + "\n",
                   "broken.rec, line 4: the line is too long"},
        BrokenCase{"Binary", std::string("\0\xff\x1b[2J\n", 6),
                   "broken.rec, line 1: is not a recording of this game"}),
    [](const auto& info) { return info.param.name; });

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
  EXPECT_EQ(readBack("a\x1b[2Jb.rec").error, "a?[2Jb.rec: is empty: not a recording");
}

}  // namespace
}  // namespace tarn::test
