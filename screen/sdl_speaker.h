// The speaker on SDL2's audio subsystem (no window): tones are queued by the game and rendered as
// a band-limited square wave, the sound of a PC speaker, on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sdl_library.h"
#include "speaker.h"
#include "tune.h"

namespace tarn {

// The note queue and the wave it renders, free of any device so that it can be tested alone. It
// is not thread-safe: SdlSpeaker holds the device's lock around every call from the game.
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

class SdlSpeaker : public Speaker {
 public:
  // The background queue's size: when it is full, the caller waits for room.
  static constexpr size_t queueSize = 32;
  static constexpr int sampleRate = 48000;

  // nullptr when SDL or the device cannot be opened.
  static std::unique_ptr<SdlSpeaker> open();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  Micros playTune(std::string_view music) override;
  Micros sound(int hertz, int ticks) override;
  Micros beep() override;

 private:
  SdlSpeaker();
  Micros play(const std::vector<Tone>& tones, size_t foregroundTones);
  static void fill(void* synth, uint8_t* stream, int bytes);

  SdlSubsystem audio_{SdlPart::Audio};
  uint32_t device_ = 0;
  NoteSynth synth_;
  TuneState state_;
};

}  // namespace tarn
