// Tune texts through the parser, the speaker the tests record with, and the synthesizer that
// renders the wave: notes stay within the language's pitches and lengths, the state within its
// ranges, and rendering any tune is defined behaviour.
#include <cmath>
#include <vector>

#include "harness.h"
#include "sound/note_synth.h"
#include "sound/tune.h"
#include "tests/support/memory_screen.h"

namespace tarn::fuzz {
namespace {

// B of octave 6; a whole note with any number of dots lasts at most 4 s at 120 quarters a
// minute: each dot adds half of what the last added, and enough of them add up to 4 s exactly.
constexpr int highestNote = 7902;
constexpr double longestNote = 4.0;
constexpr size_t samplesToRender = 1 << 12;

void requireSoundTune(const ParsedTune& tune, const TuneState& state) {
  require(tune.foregroundTones <= tune.tones.size(), "foreground tones");
  for (const Tone& tone : tune.tones) {
    require(tone.hertz >= 0 && tone.hertz <= highestNote, "pitch");
    require(std::isfinite(tone.sounding) && tone.sounding >= 0, "sounding length");
    require(std::isfinite(tone.silent) && tone.silent >= 0, "silent length");
    require(tone.seconds() <= longestNote, "note length");
  }
  require(state.octave >= 0 && state.octave <= 6, "octave");
  require(state.defaultLength >= 1 && state.defaultLength <= 64, "default length");
}

void render(const ParsedTune& tune) {
  NoteSynth synth(44100, 0.5, 64);
  require(synth.play(tune.tones, tune.foregroundTones, 16) >= 0, "a wait before the sound");
  std::vector<int16_t> wave(1024);
  for (size_t done = 0; done < samplesToRender && synth.queued() > 0; done += wave.size()) {
    synth.render(wave.data(), wave.size());
  }
}

}  // namespace

void runInput(std::string_view input) {
  const std::string_view text = input;
  for (TuneState state : {TuneState{}, TuneState{TuneMode::Background, 6, 64}}) {
    const ParsedTune tune = parseTune(text, state);
    requireSoundTune(tune, state);
    render(tune);
  }
  MemoryScreen screen;
  screen.playTune(text);
  screen.playTune(text);
}

}  // namespace tarn::fuzz
