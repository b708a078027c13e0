#include "note_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarn {

namespace {

constexpr double audibleLimitHertz = 15000;
// Harmonics stop short of the Nyquist limit so that none of them folds back.
constexpr double bandLimitPart = 0.45;
// Bounds the work per sample for tones below any tune; from about 43 Hz up a note has all of its.
constexpr int mostHarmonics = 256;

}  // namespace

NoteSynth::NoteSynth(int sampleRate, double volume, size_t capacity)
    : sampleRate_(sampleRate),
      volume_(volume),
      fadeSamples_(std::max(1, sampleRate / 1000)),
      clickSamples_(std::max(2, sampleRate / 1000)),
      ring_(std::max<size_t>(capacity, 1)) {}

int NoteSynth::clickHertz() const {
  return static_cast<int>(std::min(audibleLimitHertz, bandLimitPart * sampleRate_));
}

NoteSynth::Note NoteSynth::noteOf(const Tone& tone) const {
  Note note;
  note.hertz = tone.hertz;
  note.soundSamples = std::llround(std::max(tone.sounding, 0.0) * sampleRate_);
  note.totalSamples = note.soundSamples + std::llround(std::max(tone.silent, 0.0) * sampleRate_);
  if (tone.hertz <= 0) {
    note.soundSamples = 0;
  } else if (tone.hertz >= clickHertz()) {
    note.click = true;
  } else {
    const double limit = bandLimitPart * sampleRate_;
    note.harmonics = std::min(mostHarmonics, static_cast<int>((limit / tone.hertz + 1) / 2));
  }
  return note;
}

bool NoteSynth::queue(const Tone& tone) {
  const Note note = noteOf(tone);
  if (note.totalSamples <= 0 || count_ == ring_.size()) return false;
  ring_[(head_ + count_) % ring_.size()] = note;
  ++count_;
  return true;
}

int64_t NoteSynth::samplesUntilAtMost(size_t notes) const {
  int64_t samples = 0;
  for (size_t i = 0; i + notes < count_; ++i) {
    samples += ring_[(head_ + i) % ring_.size()].totalSamples - (i == 0 ? position_ : 0);
  }
  return samples;
}

// The square wave as the sum of its odd harmonics below the band limit, each sin(k x) from the
// two before it, so a low note costs no more than a few hundred multiplications a sample.
double NoteSynth::squareAt(const Note& note, int64_t position) const {
  const double x =
      2 * std::numbers::pi *
      std::fmod(static_cast<double>(note.hertz) * position, static_cast<double>(sampleRate_)) /
      sampleRate_;
  const double step = 2 * std::cos(2 * x);
  double previous = -std::sin(x);
  double current = std::sin(x);
  double sum = 0;
  for (int i = 0; i < note.harmonics; ++i) {
    sum += current / (2 * i + 1);
    const double next = step * current - previous;
    previous = current;
    current = next;
  }
  return 4 / std::numbers::pi * sum;
}

// One smooth push of the cone, like a PC speaker told to sound far above hearing.
double NoteSynth::clickAt(int64_t position) const {
  if (position >= clickSamples_) return 0;
  return 0.5 * (1 - std::cos(2 * std::numbers::pi * position / clickSamples_));
}

double NoteSynth::valueAt(const Note& note, int64_t position) const {
  if (position >= note.soundSamples) return 0;
  if (note.click) return clickAt(position);
  if (note.harmonics == 0) return 0;
  // A short fade at both ends keeps each note from starting or stopping with a pop.
  const int64_t fade = std::max<int64_t>(1, std::min(fadeSamples_, note.soundSamples / 4));
  const double envelope = std::min({1.0, static_cast<double>(position + 1) / fade,
                                    static_cast<double>(note.soundSamples - position) / fade});
  return envelope * squareAt(note, position);
}

int64_t NoteSynth::play(const std::vector<Tone>& tones, size_t foregroundTones, size_t queueSize) {
  bool foregroundQueued = false;
  size_t backgroundQueued = 0;
  for (size_t i = 0; i < tones.size(); ++i) {
    if (!queue(tones[i])) continue;
    if (i < foregroundTones) {
      foregroundQueued = true;
    } else {
      ++backgroundQueued;
    }
  }
  const int64_t wait = samplesUntilAtMost(queueSize);
  return foregroundQueued ? std::max(wait, samplesUntilAtMost(backgroundQueued)) : wait;
}

void NoteSynth::render(int16_t* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) {
    if (count_ == 0) {
      out[i] = 0;
      continue;
    }
    const double value = volume_ * valueAt(front(), position_);
    out[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    if (++position_ >= front().totalSamples) {
      head_ = (head_ + 1) % ring_.size();
      --count_;
      position_ = 0;
    }
  }
}

void NoteSynth::clear() {
  head_ = 0;
  count_ = 0;
  position_ = 0;
}

Micros microsOfSamples(int64_t samples, int sampleRate) {
  return (samples * 1'000'000 + sampleRate - 1) / sampleRate;
}

Micros ToneSpeaker::playTune(std::string_view music) {
  const ParsedTune tune = parseTune(music, state_);
  return play(tune.tones, tune.foregroundTones);
}

Micros ToneSpeaker::playOne(const Tone& tone) {
  return play({tone}, state_.mode == TuneMode::Foreground ? 1 : 0);
}

Micros ToneSpeaker::sound(int hertz, int ticks) {
  const std::optional<Tone> tone = toneForTicks(hertz, ticks);
  return tone ? playOne(*tone) : 0;
}

Micros ToneSpeaker::beep() {
  return playOne(beepTone());
}

}  // namespace tarn
