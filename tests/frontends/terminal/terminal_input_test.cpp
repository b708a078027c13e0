// The terminal's bytes as the programs get them: keys in pollKey's form, pointer reports in both
// encodings, the answers to the start's questions; unknown and split sequences never as keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontends/terminal/terminal_input.h"
#include "screen/key_table.h"
#include "screen/text_screen.h"

namespace tarn {
namespace {

constexpr Micros ms = 1000;

// An event as a line that reads as what it is: "key 0 59", "pointer 2 press at 5,10",
// "cursor at 1,3", "background ffffff".
std::string describe(const TerminalEvent& event) {
  switch (event.kind) {
    case TerminalEvent::Kind::Key: {
      std::string text = "key";
      for (char c : keyForm(event.key)) {
        text += " " + std::to_string(static_cast<unsigned char>(c));
      }
      return text;
    }
    case TerminalEvent::Kind::Pointer: {
      const PointerReport& p = event.pointer;
      std::string text = "pointer " + std::to_string(p.button);
      text += p.wheel ? " wheel" : p.release ? " release" : p.motion ? " motion" : " press";
      return text + " at " + std::to_string(p.row) + "," + std::to_string(p.column);
    }
    case TerminalEvent::Kind::CursorPosition:
      return "cursor at " + std::to_string(event.row) + "," + std::to_string(event.column);
    case TerminalEvent::Kind::Background: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%06x", event.rgb);
      return std::string("background ") + hex;
    }
  }
  return "?";
}

using Lines = std::vector<std::string>;

// Everything decoded at `now`.
Lines drain(TerminalInput& input, Micros now) {
  Lines lines;
  while (const auto event = input.next(now)) lines.push_back(describe(*event));
  return lines;
}

// The bytes fed at time 0 and read long after: lone Escs have turned into Esc by then.
Lines decoded(TerminalInput& input, std::string_view bytes) {
  input.feed(bytes, 0);
  return drain(input, 1000 * ms);
}

TerminalInput utf8Input() {
  return TerminalInput({}, true, nullptr);
}

Lines decoded(std::string_view bytes) {
  TerminalInput input = utf8Input();
  return decoded(input, bytes);
}

std::string key(int scanCode) {
  return "key 0 " + std::to_string(scanCode);
}

// Every sequence of the common table, written out by hand with its scan code.
TEST(TerminalInput, EveryCommonSequenceGivesItsKey) {
  const std::map<std::string, std::string> expected = {
      {"\x1b[A", key(72)},      {"\x1b[B", key(80)},      {"\x1b[C", key(77)},
      {"\x1b[D", key(75)},      {"\x1bOA", key(72)},      {"\x1bOB", key(80)},
      {"\x1bOC", key(77)},      {"\x1bOD", key(75)},      {"\x1b[H", key(71)},
      {"\x1bOH", key(71)},      {"\x1b[1~", key(71)},     {"\x1b[7~", key(71)},
      {"\x1b[F", key(79)},      {"\x1bOF", key(79)},      {"\x1b[4~", key(79)},
      {"\x1b[8~", key(79)},     {"\x1b[2~", key(82)},     {"\x1b[3~", key(83)},
      {"\x1b[5~", key(73)},     {"\x1b[6~", key(81)},     {"\x1b[E", key(76)},
      {"\x1bOE", key(76)},      {"\x1b[G", key(76)},      {"\x1bOP", key(59)},
      {"\x1bOQ", key(60)},      {"\x1bOR", key(61)},      {"\x1bOS", key(62)},
      {"\x1b[11~", key(59)},    {"\x1b[12~", key(60)},    {"\x1b[13~", key(61)},
      {"\x1b[14~", key(62)},    {"\x1b[[A", key(59)},     {"\x1b[[B", key(60)},
      {"\x1b[[C", key(61)},     {"\x1b[[D", key(62)},     {"\x1b[[E", key(63)},
      {"\x1b[15~", key(63)},    {"\x1b[17~", key(64)},    {"\x1b[18~", key(65)},
      {"\x1b[19~", key(66)},    {"\x1b[20~", key(67)},    {"\x1b[21~", key(68)},
      {"\x1b[23~", key(133)},   {"\x1b[24~", key(134)},   {"\x1b[1;3P", key(104)},
      {"\x1b[1;3Q", key(105)},  {"\x1b[1;3R", key(106)},  {"\x1b[1;3S", key(107)},
      {"\x1b[15;3~", key(108)}, {"\x1b[17;3~", key(109)}, {"\x1b[18;3~", key(110)},
      {"\x1b[19;3~", key(111)}, {"\x1b[20;3~", key(112)}, {"\x1b[21;3~", key(113)},
      {"\x1b[Z", key(15)},      {"\x1bOM", "key 13"},
  };
  EXPECT_EQ(commonKeySequences().size(), expected.size()) << "an entry without its case here";
  for (const KeySequence& entry : commonKeySequences()) {
    const auto at = expected.find(entry.bytes);
    ASSERT_NE(at, expected.end()) << "no case for " << entry.bytes.substr(1);
    EXPECT_EQ(decoded(entry.bytes), Lines{at->second}) << entry.bytes.substr(1);
  }
}

// A TERM's own entry: the Linux console's keys, a Left of Ctrl-H and a mouse capability that
// are not taken, and a sequence the entry names otherwise than the common table.
TEST(TerminalInput, TheTermsEntryAddsItsKeysAndWins) {
  const std::map<std::string, std::string> entry = {{"kcbt", "\x1b\t"},    {"kcub1", "\b"},
                                                    {"kf1", "\x1b[M"},     {"kf12", "\x1b[11~"},
                                                    {"kf49", "\x1b[1;9P"}, {"kent", "\x1bOM"}};
  const auto sequences = terminfoKeySequences([&entry](const char* name) {
    const auto at = entry.find(name);
    return at == entry.end() ? std::string() : at->second;
  });
  const std::vector<KeySequence> expected = {
      {"\x1b\t", InputEvent::ofEditing(EditingKey::ShiftTab)},
      {"\x1b[11~", InputEvent::ofFunction(12)},
      {"\x1b[1;9P", InputEvent::ofFunction(1, true)},
      {"\x1bOM", enterKey}};
  EXPECT_EQ(sequences.size(), expected.size());
  for (const KeySequence& want : expected) {
    EXPECT_NE(std::find(sequences.begin(), sequences.end(), want), sequences.end())
        << want.bytes.substr(1);
  }
  TerminalInput input(sequences, true, nullptr);
  EXPECT_EQ(decoded(input, "\x1b\t"), Lines{key(15)});
  EXPECT_EQ(decoded(input, "\x1b[11~"), Lines{key(134)});
  EXPECT_EQ(decoded(input, "\b"), Lines{"key 8"});
  EXPECT_EQ(decoded(input, "\x1b[1;9P"), Lines{key(104)});
}

TEST(TerminalInput, CharactersComeAsTheirCodes) {
  struct Case {
    std::string bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"a", {"key 97"}},
      {"Q ", {"key 81", "key 32"}},
      // Enter is 13 whatever the terminal sends; Backspace 8, also for DEL.
      {"\r\n", {"key 13", "key 13"}},
      {"\x7f\b", {"key 8", "key 8"}},
      {"\t\x01\x03", {"key 9", "key 1", "key 3"}},
      // NUL would start an extended key: dropped.
      {std::string("\0z", 2), {"key 122"}},
      // Typed characters come back as their code-page-437 codes.
      {"\xC3\xA9\xC3\x9F\xE2\x96\x92", {"key 130", "key 225", "key 177"}},
      // A glyph of a control code must not turn into that code (Enter, Esc); nor Chinese.
      {"\xE2\x99\xAA\xE2\x86\x90\xE4\xB8\xAD!", {"key 33"}},
      // Broken UTF-8 is dropped, what follows it kept.
      {"\x80\xC3x\xFFy", {"key 120", "key 121"}},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.expected) << c.bytes;
}

TEST(TerminalInput, ACharacterSplitBetweenReadsIsOneKey) {
  TerminalInput input = utf8Input();
  input.feed("\xC3", 0);
  EXPECT_EQ(drain(input, 500 * ms), Lines{});
  input.feed("\xA9", 600 * ms);
  EXPECT_EQ(drain(input, 600 * ms), Lines{"key 130"});
}

TEST(TerminalInput, ALocaleOfOneByteCharactersTakesItsOwnCharacters) {
  TerminalInput latin1({}, false, [](uint8_t byte) { return char32_t{byte}; });
  EXPECT_EQ(decoded(latin1, "\xE9\xDF"), (Lines{"key 130", "key 225"}));
}

TEST(TerminalInput, EscAloneIsEscOnceNothingFollowsForAWhile) {
  TerminalInput input = utf8Input();
  input.feed("\x1b", 100 * ms);
  EXPECT_EQ(input.deadline(), 100 * ms + loneEscWait);
  EXPECT_EQ(drain(input, 100 * ms + loneEscWait - 1), Lines{});
  EXPECT_EQ(drain(input, 100 * ms + loneEscWait), Lines{"key 27"});
  EXPECT_EQ(input.deadline(), std::nullopt);
  // The rest of a sequence that comes within the wait makes it a key.
  input.feed("\x1b", 200 * ms);
  EXPECT_EQ(drain(input, 210 * ms), Lines{});
  input.feed("[A", 220 * ms);
  EXPECT_EQ(drain(input, 220 * ms), Lines{key(72)});
}

TEST(TerminalInput, EscBeforeAKeyThatStartsNoSequenceIsEscThenTheKey) {
  TerminalInput input = utf8Input();
  input.feed("\x1bx\x1b\x1b", 0);
  EXPECT_EQ(drain(input, 0), (Lines{"key 27", "key 120", "key 27"}));
  EXPECT_EQ(drain(input, loneEscWait), Lines{"key 27"});
}

// Keys no table knows, reports of other kinds and encodings, answers nobody asked for.
TEST(TerminalInput, UnknownSequencesAreDroppedWhole) {
  const std::string unknown[] = {
      "\x1b[99~",                             // a key the TERM's entry lacks
      "\x1b[1;5A",                            // Ctrl+Up
      "\x1b[I",                               // focus in
      "\x1bOx",                               // a keypad key in application mode
      "\x1b[32;10;5M",                        // a pointer report in urxvt's encoding
      "\x1b[<0;10M",                          // an SGR report with a number missing
      "\x1b[?64;1;2c",                        // a device's attributes
      "\x1b]52;c;aGVsbG8=\x07",               // a clipboard answer
      "\x1b]11;rgb:zz/00/00\x1b\\",           // a broken colour
      "\x1b[" + std::string(200, '1') + "~",  // longer than any sequence
      "\x1b]52;c;" + std::string(1000, 'a') + "\x1b\\",
      "\x1b]52;c;" + std::string(1000, 'a') + "\x07",
  };
  for (const std::string& bytes : unknown) {
    EXPECT_EQ(decoded(bytes + "q"), Lines{"key 113"}) << bytes.substr(1, 20);
  }
}

// However long the pause in the middle, the bytes of one sequence never act as Esc and keys.
TEST(TerminalInput, ASequenceSplitInTransitIsNeverReadAsKeys) {
  struct Case {
    std::string first, rest;
    Lines expected;
  };
  const Case cases[] = {
      {"\x1b[9", "9~q", {"key 113"}},
      {"\x1b[", "<0;10;5M", {"pointer 0 press at 5,10"}},
      {"\x1b[<0;1", "0;5m", {"pointer 0 release at 5,10"}},
      {"\x1b[M", " *%", {"pointer 0 press at 5,10"}},
      {"\x1b[M#", "*%", {"pointer 3 release at 5,10"}},
      {"\x1bO", "P", {key(59)}},
      {"\x1b[[", "A", {key(59)}},
      {"\x1b]11;rgb:ff", "ff/ffff/ffff\x07", {"background ffffff"}},
  };
  for (const Case& c : cases) {
    TerminalInput input = utf8Input();
    input.feed(c.first, 0);
    EXPECT_EQ(input.deadline(), std::nullopt) << c.first.substr(1);
    EXPECT_EQ(drain(input, 5000 * ms), Lines{}) << c.first.substr(1);
    input.feed(c.rest, 5000 * ms);
    EXPECT_EQ(drain(input, 10000 * ms), c.expected) << c.first.substr(1);
  }
}

// A byte that cannot stand inside a sequence ends it unread and counts on its own.
TEST(TerminalInput, AByteThatBreaksASequenceIsReadOnItsOwn) {
  EXPECT_EQ(decoded("\x1b[12\r"), Lines{"key 13"});
  EXPECT_EQ(decoded("\x1b[\x1b[A"), Lines{key(72)});
  EXPECT_EQ(decoded("\x1b]0;title\rx"), (Lines{"key 13", "key 120"}));
  EXPECT_EQ(decoded("\x1b[M \r!"), (Lines{"key 13", "key 33"}));
  EXPECT_EQ(decoded("\x1bO\r"), Lines{"key 13"});
}

TEST(TerminalInput, PointerReportsInBothEncodings) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      // SGR: button code ; column ; row, M for a press or a move, m for the release.
      {"\x1b[<0;10;5M", "pointer 0 press at 5,10"},
      {"\x1b[<0;10;5m", "pointer 0 release at 5,10"},
      {"\x1b[<32;11;5M", "pointer 0 motion at 5,11"},
      {"\x1b[<2;1;1M", "pointer 2 press at 1,1"},
      {"\x1b[<2;1;1m", "pointer 2 release at 1,1"},
      {"\x1b[<1;3;4M", "pointer 1 press at 4,3"},
      {"\x1b[<64;3;4M", "pointer 0 wheel at 4,3"},
      {"\x1b[<0;300;100M", "pointer 0 press at 100,300"},
      // With Ctrl (16) held: still the left button.
      {"\x1b[<16;3;4M", "pointer 0 press at 4,3"},
      // X10 and normal tracking: the button code, column and row, each plus 32.
      {"\x1b[M *%", "pointer 0 press at 5,10"},
      {"\x1b[M#*%", "pointer 3 release at 5,10"},
      {"\x1b[M@+%", "pointer 0 motion at 5,11"},
      {"\x1b[M\"!!", "pointer 2 press at 1,1"},
      {"\x1b[M`##", "pointer 0 wheel at 3,3"},
      {"\x1b[M \xFF\x39", "pointer 0 press at 25,223"},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), Lines{c.expected}) << c.bytes.substr(1);
}

// A quick click or drag: every report of one read, in order, none lost.
TEST(TerminalInput, EveryReportOfOneReadCounts) {
  EXPECT_EQ(decoded("\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;12;5M\x1b[<0;12;5m"),
            (Lines{"pointer 0 press at 5,10", "pointer 0 motion at 5,11",
                   "pointer 0 motion at 5,12", "pointer 0 release at 5,12"}));
  EXPECT_EQ(decoded("\x1b[M *%\x1b[M#*%a"),
            (Lines{"pointer 0 press at 5,10", "pointer 3 release at 5,10", "key 97"}));
}

TEST(TerminalInput, TheAnswersToTheStartsQuestions) {
  // Row 1 would be xterm's Alt+F3, which the question therefore never asks about.
  EXPECT_EQ(decoded("\x1b[2;3R"), Lines{"cursor at 2,3"});
  EXPECT_EQ(decoded("\x1b[12;80R"), Lines{"cursor at 12,80"});
  EXPECT_EQ(decoded("\x1b]11;rgb:ffff/ffff/ffff\x07"), Lines{"background ffffff"});
  EXPECT_EQ(decoded("\x1b]11;rgb:1e1e/2020/0000\x1b\\"), Lines{"background 1e2000"});
  EXPECT_EQ(decoded("\x1b]11;rgb:f/80/000\x07"), Lines{"background ff8000"});
}

// The pointer as the editor takes it: the left button pressed, dragged and let go, the right
// button's press; the picture's corner may stand anywhere on the terminal.
TEST(TerminalPointer, ReportsBecomeTheEditorsPointerEvents) {
  struct Case {
    PointerReport report;
    std::optional<MouseEvent> expected;
  };
  const auto report = [](int button, bool motion, bool release, int row, int column) {
    return PointerReport{button, motion, release, false, row, column};
  };
  const Case cases[] = {
      {report(3, true, false, 5, 5), std::nullopt},  // a move with no button held
      {report(0, true, false, 5, 5), std::nullopt},  // a drag that began before
      {report(0, false, false, 5, 10), MouseEvent{MouseAction::Press, 5, 10}},
      {report(0, true, false, 5, 11), MouseEvent{MouseAction::Drag, 5, 11}},
      {report(0, false, true, 5, 11), MouseEvent{MouseAction::Release, 5, 11}},
      {report(0, true, false, 5, 12), std::nullopt},
      {report(2, false, false, 1, 1), MouseEvent{MouseAction::PickUp, 1, 1}},
      {report(2, false, true, 1, 1), std::nullopt},
      // The older form's release says no button: the left one's only when it was held.
      {report(3, false, true, 1, 1), std::nullopt},
      {report(0, false, false, 25, 80), MouseEvent{MouseAction::Press, 25, 80}},
      {report(3, false, true, 25, 80), MouseEvent{MouseAction::Release, 25, 80}},
      {report(1, false, false, 3, 3), std::nullopt},
      {PointerReport{0, false, false, true, 3, 3}, std::nullopt},
      {report(0, false, false, 3, 81), std::nullopt},  // right of the 80 columns
      {report(0, false, true, 26, 3), std::nullopt},   // below the 25 rows
  };
  bool held = false;
  for (const Case& c : cases) {
    EXPECT_EQ(pointerEvent(c.report, held, 0, 0), c.expected)
        << "button " << c.report.button << " at " << c.report.row << ", " << c.report.column;
  }
}

TEST(TerminalPointer, TheCellsAreThePicturesWhereverItStands) {
  bool held = false;
  const PointerReport press{0, false, false, false, 8, 21};
  EXPECT_EQ(pointerEvent(press, held, 7, 20), (MouseEvent{MouseAction::Press, 1, 1}));
  EXPECT_EQ(pointerEvent(PointerReport{0, false, false, false, 7, 30}, held, 7, 20), std::nullopt);
  EXPECT_EQ(pointerEvent(PointerReport{0, false, false, false, 32, 100}, held, 7, 20),
            (MouseEvent{MouseAction::Press, 25, 80}));
}

}  // namespace
}  // namespace tarn
