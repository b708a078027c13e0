#include "sdl_speaker.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "screen/quiet_stderr.h"

namespace tarn {

namespace {

// Holds the audio device's lock, which the audio thread also holds while it renders.
struct DeviceLock {
  explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device); }
  SDL_AudioDeviceID device;
};

}  // namespace

SdlSpeaker::SdlSpeaker() : synth_(sampleRate, speakerVolume, storedNotes) {}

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
  if (speaker->device_ == 0) {
    // Once, and only where a device seemed to be there: SDL's audio would otherwise keep its
    // thread that looks for new devices ten times a second.
    speaker->audio_.quit();
    return nullptr;
  }
  SDL_PauseAudioDevice(speaker->device_, 0);
  return speaker;
}

// Paused under the device's lock, the audio thread never calls back into the synth again.
SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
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
  return microsOfSamples(samples, sampleRate);
}

}  // namespace tarn
