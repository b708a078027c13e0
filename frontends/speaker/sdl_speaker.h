// The speaker on SDL2's audio subsystem (no window): tones are queued by the game and rendered by
// the NoteSynth on SDL's audio thread. The device stays open until the process ends: closing it
// waits for the audio thread's next turn (a buffer's length or two), and the process's end
// stops that thread at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/sdl/sdl_library.h"
#include "sound/note_synth.h"

namespace tarn {

class SdlSpeaker : public ToneSpeaker {
 public:
  // The background queue's size: when it is full, the caller waits for room.
  static constexpr size_t queueSize = speakerQueueSize;
  static constexpr int sampleRate = speakerSampleRate;

  // nullptr when SDL or the device cannot be opened.
  static std::unique_ptr<SdlSpeaker> open();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

 protected:
  Micros play(const std::vector<Tone>& tones, size_t foregroundTones) override;

 private:
  SdlSpeaker();
  static void fill(void* synth, uint8_t* stream, int bytes);

  SdlSubsystem audio_{SdlPart::Audio};
  uint32_t device_ = 0;
  NoteSynth synth_;
};

}  // namespace tarn
