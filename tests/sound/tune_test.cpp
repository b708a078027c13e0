// The tune language: which tones and rests a tune text makes, and what it leaves for the next.
#include "sound/tune.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tarn {
namespace {

using ::testing::IsEmpty;

constexpr TuneMode fg = TuneMode::Foreground;
constexpr TuneMode bg = TuneMode::Background;

// A note of `seconds`, of which the first 7/8 sound.
Tone note(int hertz, double seconds) {
  return Tone{hertz, seconds * 7 / 8, seconds / 8};
}
Tone rest(double seconds) {
  return Tone{0, 0, seconds};
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-9;
}

void expectTones(const std::vector<Tone>& actual, const std::vector<Tone>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].hertz, expected[i].hertz) << "tone " << i;
    EXPECT_TRUE(near(actual[i].sounding, expected[i].sounding))
        << "tone " << i << " sounds " << actual[i].sounding << ", not " << expected[i].sounding;
    EXPECT_TRUE(near(actual[i].silent, expected[i].silent))
        << "tone " << i << " is silent " << actual[i].silent << ", not " << expected[i].silent;
  }
}

struct TuneCase {
  std::string text;
  std::vector<Tone> tones;
  TuneState after;
  std::optional<size_t> errorAt = std::nullopt;
};

void PrintTo(const TuneCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TuneCases : public ::testing::TestWithParam<TuneCase> {};

// Each case starts from the state of a fresh run: foreground, octave 4, quarter notes.
TEST_P(TuneCases, MakesTheseTonesAndLeavesThisState) {
  const TuneCase& c = GetParam();
  TuneState state;
  const ParsedTune tune = parseTune(c.text, state);
  expectTones(tune.tones, c.tones);
  EXPECT_EQ(state, c.after);
  EXPECT_EQ(tune.errorAt, c.errorAt);
}

const double thirtySecond = 0.0625;
const double sixteenth = 0.125;
const double eighth = 0.25;
const double quarter = 0.5;

INSTANTIATE_TEST_SUITE_P(
    TheLanguage, TuneCases,
    ::testing::Values(
        // Up two octaves from 0, then down again: each C a thirty-second.
        TuneCase{"MBO0l32>>c<c<c",
                 {note(262, thirtySecond), note(131, thirtySecond), note(65, thirtySecond)},
                 {bg, 0, 32}},
        // A length after a note is for that note only.
        TuneCase{"MBO0l35>>ca16e",
                 {note(262, 2.0 / 35), note(440, sixteenth), note(330, 2.0 / 35)},
                 {bg, 2, 35}},
        // Lower-case "o" is the octave command; "l8" makes the last C an eighth.
        TuneCase{
            "MBo0l16cdegdegaega>c<l8c",
            {note(65, sixteenth), note(73, sixteenth), note(82, sixteenth), note(98, sixteenth),
             note(73, sixteenth), note(82, sixteenth), note(98, sixteenth), note(110, sixteenth),
             note(82, sixteenth), note(98, sixteenth), note(110, sixteenth), note(131, sixteenth),
             note(65, eighth)},
            {bg, 0, 8}},
        // The octave stops at both ends without an error.
        TuneCase{"O0<c", {note(65, quarter)}, {fg, 0, 4}},
        TuneCase{"O6>c", {note(4186, quarter)}, {fg, 6, 4}},
        TuneCase{"O6>>>>A<<<<<<<A", {note(7040, quarter), note(110, quarter)}, {fg, 0, 4}},
        // Octave 4 starts at C 1047, octave 2 holds A 440.
        TuneCase{"cO2a", {note(1047, quarter), note(440, quarter)}, {fg, 2, 4}},
        // Sharps and flats stay in the octave; halves round up (D# is 4978 / 4 = 1244.5).
        TuneCase{"c#d+d#a-g-b-",
                 {note(1109, quarter), note(1245, quarter), note(1245, quarter),
                  note(1661, quarter), note(1480, quarter), note(1865, quarter)},
                 {fg, 4, 4}},
        TuneCase{"O0c#a#", {note(69, quarter), note(117, quarter)}, {fg, 0, 4}},
        // The notes that do not exist end the tune; what came before still plays.
        TuneCase{"cB#d", {note(1047, quarter)}, {fg, 4, 4}, 1}, TuneCase{"C-d", {}, {fg, 4, 4}, 0},
        TuneCase{"e#", {}, {fg, 4, 4}, 0}, TuneCase{"cF-", {note(1047, quarter)}, {fg, 4, 4}, 1},
        // Values out of range end the tune, and change nothing themselves.
        TuneCase{"O3cO7d", {note(523, quarter)}, {fg, 3, 4}, 3},
        TuneCase{"L8cL65d", {note(1047, eighth)}, {fg, 4, 8}, 3},
        TuneCase{"c64c65", {note(1047, 2.0 / 64)}, {fg, 4, 4}, 3},
        TuneCase{"p8p65c", {rest(eighth)}, {fg, 4, 4}, 2}, TuneCase{"l0c", {}, {fg, 4, 4}, 0},
        TuneCase{"c99999999999999999999d", {}, {fg, 4, 4}, 0},
        // A command letter needs its number.
        TuneCase{"cOd", {note(1047, quarter)}, {fg, 4, 4}, 1}, TuneCase{"Lc", {}, {fg, 4, 4}, 0},
        // Characters that are no command.
        TuneCase{"cxd", {note(1047, quarter)}, {fg, 4, 4}, 1}, TuneCase{"MNc", {}, {fg, 4, 4}, 0},
        TuneCase{"c,d", {note(1047, quarter)}, {fg, 4, 4}, 1},
        TuneCase{"c.#", {note(1047, 0.75)}, {fg, 4, 4}, 2},
        // Note length 0 is the default length; a pause of 0 is no pause.
        TuneCase{"l8c0p0d", {note(1047, eighth), note(1175, eighth)}, {fg, 4, 8}},
        // Pauses are silent throughout.
        TuneCase{"p4p32", {rest(quarter), rest(thirtySecond)}, {fg, 4, 4}},
        // Each dot adds half of what the one before added.
        TuneCase{"c.c..c8.", {note(1047, 0.75), note(1047, 0.875), note(1047, 0.375)}, {fg, 4, 4}},
        // Blanks and tabs between commands and their parts are skipped.
        TuneCase{" M B o 2\tl 16 a . ", {note(440, 0.1875)}, {bg, 2, 16}},
        TuneCase{"", {}, {fg, 4, 4}},
        // Upper and lower case are the same.
        TuneCase{"mbO2A", {note(440, quarter)}, {bg, 2, 4}},
        TuneCase{"MBo2a", {note(440, quarter)}, {bg, 2, 4}},
        // The creature-attack text: its third command is the digit 0, which ends it after it
        // has set octave 0 and background mode.
        TuneCase{"O0MB02l32c>>cd#", {}, {bg, 0, 4}, 4}));

TEST(Tune, KeepsItsStateFromOneTuneToTheNext) {
  TuneState state;
  parseTune("MBO3L8", state);
  const ParsedTune next = parseTune("c", state);
  expectTones(next.tones, {note(523, eighth)});
  EXPECT_EQ(next.foregroundTones, 0u);
  EXPECT_EQ(state, (TuneState{bg, 3, 8}));
}

TEST(Tune, AnErrorKeepsTheStateTheCommandsBeforeItLeft) {
  TuneState state;
  const ParsedTune broken = parseTune("O2L16 a O9 L2", state);
  EXPECT_EQ(broken.errorAt, 8u);
  EXPECT_EQ(state, (TuneState{fg, 2, 16}));
  expectTones(parseTune("a", state).tones, {note(440, sixteenth)});
}

TEST(Tune, TonesBeforeTheSwitchToBackgroundPlayInTheForeground) {
  TuneState state;
  EXPECT_EQ(parseTune("cdMBe", state).foregroundTones, 2u);
  EXPECT_EQ(parseTune("cde", state).foregroundTones, 0u);
}

// Every tune of the game's events, played one after another as in a run.
TEST(Tune, EveryCueOfTheGameIsAWholeTune) {
  const std::vector<std::string> cues = {"MBp8",
                                         "MBO0l32>>c<c<c",
                                         "MBO0L32>>cp32>c<<c",
                                         "MBO0l32>C",
                                         "MBO0l32>>>c>c",
                                         "MBO2l32cegc#fg#df#ad#ga#eg#>c",
                                         "MBO0l32c>cd#",
                                         "MBO0l32>>cc#d",
                                         "MBO0l35>>ca16e",
                                         "MBO0l35>>>c<ceg",
                                         "MBO0l32>>>cegcegceg>l16c",
                                         "MBO0l16>c<c",
                                         "MBO0l32>>cgbcgb>l20c",
                                         "MBO0l32<<gc",
                                         "MBo0l16cdegdegaega>c<l8c"};
  TuneState state;
  for (const std::string& cue : cues) {
    const ParsedTune tune = parseTune(cue, state);
    EXPECT_EQ(tune.errorAt, std::nullopt) << cue;
    EXPECT_FALSE(tune.tones.empty()) << cue;
    EXPECT_EQ(state.mode, bg) << cue;
  }
}

TEST(Tune, TheShotKillTuneHasItsPauseBetweenTheNotes) {
  TuneState state;
  expectTones(parseTune("MBO0L32>>cp32>c<<c", state).tones,
              {note(262, thirtySecond), rest(thirtySecond), note(523, thirtySecond),
               note(131, thirtySecond)});
}

TEST(Tune, SoundLastsItsTicksAndSoundsThroughout) {
  const std::optional<Tone> click = toneForTicks(30000, 1);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->hertz, 30000);
  EXPECT_TRUE(near(click->sounding, 1 / 18.2));
  EXPECT_EQ(click->silent, 0);
  EXPECT_EQ(toneForTicks(440, 0), std::nullopt);
  EXPECT_EQ(toneForTicks(440, -3), std::nullopt);
}

TEST(Tune, WaitsRoundUpToWholeMicroseconds) {
  EXPECT_EQ(microsOf(0.0625), 62500);
  EXPECT_EQ(microsOf(2.0 / 35), 57143);
  EXPECT_EQ(microsOf(0), 0);
  EXPECT_EQ(microsOf(-1), 0);
}

}  // namespace
}  // namespace tarn
