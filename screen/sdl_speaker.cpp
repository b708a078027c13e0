#include "sdl_speaker.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "quiet_stderr.h"

namespace tarn {

namespace {

constexpr size_t storedNotes = 4096;
constexpr double defaultVolume = 0.2;
constexpr double audibleLimitHertz = 15000;
// Harmonics stop short of the Nyquist limit so that none of them folds back.
constexpr double bandLimitPart = 0.45;
// Bounds the work per sample for tones below any tune; from about 43 Hz up a note has all of its.
constexpr int mostHarmonics = 256;

// Holds the audio device's lock, which the audio thread also holds while it renders.
struct DeviceLock {
  explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device); }
  SDL_AudioDeviceID device;
};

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

SdlSpeaker::SdlSpeaker() : synth_(sampleRate, defaultVolume, storedNotes) {}

std::unique_ptr<SdlSpeaker> SdlSpeaker::open() {
  QuietStderr quiet;
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker());
  if (!speaker->audio_.ok()) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = fill;
  wanted.userdata = &speaker->synth_;
  SDL_AudioSpec obtained{};
  // SDL converts to whatever the device wants, so the synth always renders the format asked for.
  speaker->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (speaker->device_ == 0) return nullptr;  // the destructor leaves SDL's audio again
  SDL_PauseAudioDevice(speaker->device_, 0);
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlSpeaker::fill(void* synth, uint8_t* stream, int bytes) {
  static_cast<NoteSynth*>(synth)->render(reinterpret_cast<int16_t*>(stream),
                                         static_cast<size_t>(bytes) / sizeof(int16_t));
}

Micros SdlSpeaker::play(const std::vector<Tone>& tones, size_t foregroundTones) {
  int64_t samples = 0;
  {
    DeviceLock lock(device_);
    samples = synth_.play(tones, foregroundTones, queueSize);
  }
  return (samples * 1'000'000 + sampleRate - 1) / sampleRate;
}

Micros SdlSpeaker::playTune(std::string_view music) {
  const ParsedTune tune = parseTune(music, state_);
  return play(tune.tones, tune.foregroundTones);
}

Micros SdlSpeaker::sound(int hertz, int ticks) {
  const std::optional<Tone> tone = toneForTicks(hertz, ticks);
  if (!tone) return 0;
  return play({*tone}, state_.mode == TuneMode::Foreground ? 1 : 0);
}

Micros SdlSpeaker::beep() {
  return play({beepTone()}, state_.mode == TuneMode::Foreground ? 1 : 0);
}

}  // namespace tarn
