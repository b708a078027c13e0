// The speakers: the recording one of the tests, the wave the real one renders, its queue, and
// how the real one gives way to silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "sound/note_synth.h"
#include "sound/tune.h"
#include "tests/support/memory_screen.h"
#include "tests/support/sound_analysis.h"

namespace tarn {
namespace {

using test::crossingHertz;
using test::peakOf;
using test::soundingRuns;
using test::SoundRun;
using test::strengthAt;

constexpr int rate = 48000;
constexpr size_t storeSize = 4096;

// --- The recording speaker on the in-memory screen ---

TEST(RecordingSpeaker, AForegroundTuneTakesItsLengthOnTheClock) {
  MemoryScreen screen;
  screen.playTune("cde");  // three quarter notes at the start-up state
  EXPECT_EQ(screen.now(), 1'500'000);
  ASSERT_EQ(screen.playedTones().size(), 3u);
  EXPECT_EQ(screen.playedTones()[0].hertz, 1047);
}

TEST(RecordingSpeaker, AfterMBEverythingPlaysInTheBackground) {
  MemoryScreen screen;
  screen.playTune("MBp8");
  screen.playTune("l1cdefgab");
  screen.sound(30000, 1);
  screen.beep();
  EXPECT_EQ(screen.now(), 0);
  EXPECT_EQ(screen.tuneState().mode, TuneMode::Background);
  EXPECT_EQ(screen.tunes(), (std::vector<std::string>{"MBp8", "l1cdefgab"}));
  const std::vector<SoundEvent> expected = {{SoundEvent::Kind::Tune, "MBp8", 0, 0},
                                            {SoundEvent::Kind::Tune, "l1cdefgab", 0, 0},
                                            {SoundEvent::Kind::Tone, "", 30000, 1},
                                            {SoundEvent::Kind::Beep, "", 0, 0}};
  EXPECT_EQ(screen.sounds(), expected);
  // The eighth rest, seven whole notes, the click and the beep.
  ASSERT_EQ(screen.playedTones().size(), 10u);
  EXPECT_EQ(screen.playedTones()[8], (Tone{30000, 1 / 18.2, 0}));
  EXPECT_EQ(screen.playedTones()[9], beepTone());
}

TEST(RecordingSpeaker, TheTuneStateCarriesOverAndSurvivesClearing) {
  MemoryScreen screen;
  screen.playTune("MBO1L16");
  screen.clearSounds();
  screen.playTune("c");
  ASSERT_EQ(screen.playedTones().size(), 1u);
  EXPECT_EQ(screen.playedTones()[0].hertz, 131);
  EXPECT_DOUBLE_EQ(screen.playedTones()[0].seconds(), 0.125);
}

TEST(RecordingSpeaker, ForegroundToneAndBeepTakeTheirLength) {
  MemoryScreen screen;
  screen.sound(440, 91);  // five seconds
  EXPECT_EQ(screen.now(), 5'000'000);
  screen.beep();
  EXPECT_EQ(screen.now(), 5'250'000);
}

TEST(RecordingSpeaker, AMalformedTuneSoundsUpToItsError) {
  MemoryScreen screen;
  screen.playTune("O0MB02l32c>>cd#");
  screen.playTune("cB#d");
  EXPECT_EQ(screen.tunes(), (std::vector<std::string>{"O0MB02l32c>>cd#", "cB#d"}));
  ASSERT_EQ(screen.playedTones().size(), 1u);
  EXPECT_EQ(screen.playedTones()[0].hertz, 65);
  EXPECT_EQ(screen.now(), 0);
}

TEST(RecordingSpeaker, FunctionKeysAreServedWhileAForegroundTunePlays) {
  MemoryScreen screen;
  Micros servedAt = -1;
  screen.setFunctionKeyHandler(FunctionKey::F1, [&] { servedAt = screen.now(); });
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  screen.pressKeyAt(200'000, std::string("\0;", 2));
  screen.playTune("l2c");  // one second
  EXPECT_EQ(servedAt, 200'000);
  EXPECT_EQ(screen.now(), 1'000'000);
}

// --- The wave the real speaker renders ---

std::vector<int16_t> renderTones(const std::vector<Tone>& tones, double seconds) {
  NoteSynth synth(rate, 0.2, storeSize);
  for (const Tone& tone : tones) synth.queue(tone);
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  synth.render(samples.data(), samples.size());
  return samples;
}

TEST(NoteSynth, PlaysTheShotTuneAsThreeCsWithTheirGaps) {
  TuneState state;
  const std::vector<int16_t> samples = renderTones(parseTune("MBO0l32>>c<c<c", state).tones, 0.3);
  const std::vector<SoundRun> runs = soundingRuns(samples, 100);
  ASSERT_EQ(runs.size(), 3u);
  const double hertz[] = {262, 131, 65};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(runs[i].start, i * 3000, 1) << "note " << i;  // 0.0625 s apart
    EXPECT_NEAR(runs[i].length, 2625, 2) << "note " << i;     // 7/8 of it sounding
    EXPECT_NEAR(crossingHertz(samples, runs[i].start, 2625, rate), hertz[i], 1) << "note " << i;
    // A square wave has no even harmonics.
    const double own = strengthAt(samples, runs[i].start, 2625, hertz[i], rate);
    EXPECT_LT(strengthAt(samples, runs[i].start, 2625, 2 * hertz[i], rate), own / 20) << i;
  }
}

TEST(NoteSynth, TheSquareWaveHasItsOddHarmonics) {
  const std::vector<int16_t> samples = renderTones({Tone{440, 1, 0}}, 1);
  const double fundamental = strengthAt(samples, 4800, 38400, 440, rate);
  EXPECT_NEAR(strengthAt(samples, 4800, 38400, 1320, rate) / fundamental, 1.0 / 3, 0.01);
  EXPECT_NEAR(strengthAt(samples, 4800, 38400, 2200, rate) / fundamental, 1.0 / 5, 0.01);
  EXPECT_LT(strengthAt(samples, 4800, 38400, 880, rate) / fundamental, 1e-4);
}

// A naive square wave at 7902 Hz folds its 5th and 7th harmonics back to 8490 and 7314 Hz, and
// its 9th to 23118 Hz, ringing against the note; a band-limited one has nothing there.
TEST(NoteSynth, HighNotesDoNotAliasIntoOtherPitches) {
  const std::vector<int16_t> samples = renderTones({Tone{7902, 1, 0}}, 1);
  const double fundamental = strengthAt(samples, 4800, 38400, 7902, rate);
  EXPECT_GT(fundamental, 1000);
  for (double alias : {8490.0, 7314.0, 23118.0, 15804.0}) {
    EXPECT_LT(strengthAt(samples, 4800, 38400, alias, rate) / fundamental, 1e-3) << alias << " Hz";
  }
}

TEST(NoteSynth, ATonePastHearingIsAShortClickThenSilence) {
  const std::vector<int16_t> samples = renderTones({*toneForTicks(30000, 1)}, 0.1);
  const std::vector<SoundRun> runs = soundingRuns(samples, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start, 1u);
  EXPECT_LE(runs[0].length, static_cast<size_t>(rate / 1000));
  EXPECT_GT(peakOf(samples), 3000);
}

TEST(NoteSynth, ClickAfterClickEachClicks) {
  const Tone click = *toneForTicks(30000, 1);
  const std::vector<int16_t> samples = renderTones({click, click, click}, 0.2);
  const std::vector<SoundRun> runs = soundingRuns(samples, 10);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].start - runs[0].start, 2637u);  // 1/18.2 s
}

TEST(NoteSynth, SilenceWhenNothingIsQueued) {
  NoteSynth synth(rate, 0.2, storeSize);
  std::vector<int16_t> samples(1000, 7);
  synth.render(samples.data(), samples.size());
  EXPECT_EQ(samples, std::vector<int16_t>(1000, 0));
}

// --- The queue between the game and the audio thread ---

std::vector<Tone> thirtySeconds(size_t count) {
  return std::vector<Tone>(count, Tone{262, 0.0546875, 0.0078125});  // 3000 samples each
}

TEST(NoteSynth, InTheBackgroundTheCallerGoesOnWhileTheQueueHasRoom) {
  NoteSynth synth(rate, 0.2, storeSize);
  EXPECT_EQ(synth.play(thirtySeconds(32), 0, 32), 0);
  EXPECT_EQ(synth.queued(), 32u);
}

TEST(NoteSynth, AFullQueueMakesTheCallerWaitUntilItsLastNoteIsIn) {
  NoteSynth synth(rate, 0.2, storeSize);
  std::vector<int16_t> scratch(1000);
  synth.play(thirtySeconds(30), 0, 32);
  synth.render(scratch.data(), scratch.size());
  // Ten more: eight notes must finish first, the first of them already 1000 samples in.
  EXPECT_EQ(synth.play(thirtySeconds(10), 0, 32), 8 * 3000 - 1000);
  EXPECT_EQ(synth.queued(), 40u);
}

TEST(NoteSynth, InTheForegroundTheCallerWaitsForTheEndOfItsTune) {
  NoteSynth synth(rate, 0.2, storeSize);
  synth.play(thirtySeconds(2), 0, 32);  // still playing from the background
  EXPECT_EQ(synth.play(thirtySeconds(3), 3, 32), 5 * 3000);
  // Tones after a switch to the background do not hold the caller.
  EXPECT_EQ(synth.play(thirtySeconds(4), 1, 32), 6 * 3000);
}

TEST(NoteSynth, AFullStoreDropsTheRestAndRestsAreNotes) {
  NoteSynth synth(rate, 0.2, 4);
  synth.play({Tone{0, 0, 0.25}}, 0, 32);
  synth.play(thirtySeconds(6), 0, 32);
  EXPECT_EQ(synth.queued(), 4u);
  EXPECT_FALSE(synth.queue(Tone{262, 0, 0}));  // too short to hear
}

}  // namespace
}  // namespace tarn
