// The note queue of a speaker and the wave it renders: tones as a band-limited square wave, the
// sound of a PC speaker, in 16-bit samples. Free of any audio device, so that every speaker plays
// the same samples and the renderer can be tested alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "speaker.h"
#include "tune.h"

namespace tarn {

// What every speaker plays with: 48 kHz samples at a moderate volume, and up to 32 notes waiting
// in the background queue before the caller waits for room.
constexpr int speakerSampleRate = 48000;
constexpr double speakerVolume = 0.2;
constexpr size_t speakerQueueSize = 32;
constexpr size_t storedNotes = 4096;

// Not thread-safe: a speaker whose device renders on a thread of its own holds a lock around
// every call.
class NoteSynth {
 public:
  // `capacity` bounds the notes stored at once; the speaker's own, smaller limit decides when
  // the game waits.
  NoteSynth(int sampleRate, double volume, size_t capacity);

  int sampleRate() const { return sampleRate_; }
  // Returns false, dropping the tone, when it is too short to hear or the store is full.
  bool queue(const Tone& tone);
  // Notes not yet finished, the one sounding included.
  size_t queued() const { return count_; }
  // How many samples must still be rendered until at most `notes` are queued.
  int64_t samplesUntilAtMost(size_t notes) const;
  // Queues a played sound and returns how many samples its caller must wait: in foreground mode
  // until the last of the first `foregroundTones` has finished, in either mode while more than
  // `queueSize` notes are left.
  int64_t play(const std::vector<Tone>& tones, size_t foregroundTones, size_t queueSize);
  void render(int16_t* out, size_t samples);
  // Drops every note, the one sounding too.
  void clear();

  // Tones at or above this are far above the notes of any tune: they are heard as a click.
  int clickHertz() const;

 private:
  struct Note {
    int hertz = 0;
    int harmonics = 0;  // odd harmonics below the band limit; 0 for a click or a rest
    bool click = false;
    int64_t soundSamples = 0;
    int64_t totalSamples = 0;
  };
  Note noteOf(const Tone& tone) const;
  double valueAt(const Note& note, int64_t position) const;
  double squareAt(const Note& note, int64_t position) const;
  double clickAt(int64_t position) const;
  Note& front() { return ring_[head_]; }

  int sampleRate_;
  double volume_;
  int64_t fadeSamples_;
  int64_t clickSamples_;
  std::vector<Note> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  int64_t position_ = 0;  // samples of the front note already rendered
};

// Whole microseconds of so many samples, rounded up, so that a wait never ends before the sound.
Micros microsOfSamples(int64_t samples, int sampleRate);

// The tune language's state and the three ways of sounding, for the speakers that play tones as
// the samples of a NoteSynth.
class ToneSpeaker : public Speaker {
 public:
  Micros playTune(std::string_view music) final;
  Micros sound(int hertz, int ticks) final;
  Micros beep() final;

 protected:
  // Queues the tones, the first `foregroundTones` of them played in the foreground, and returns
  // how long the caller must wait.
  virtual Micros play(const std::vector<Tone>& tones, size_t foregroundTones) = 0;

 private:
  Micros playOne(const Tone& tone);

  TuneState state_;
};

}  // namespace tarn
