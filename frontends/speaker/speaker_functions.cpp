/*
 * Wraps SdlSpeaker in plain functions that pass it as an untyped pointer, gathered in one constant
 * table. The pointer comes from openSpeaker, goes into every playing call and ends with
 * closeSpeaker. The playing functions return the speaker's Micros, with 0 as the fallback.
 */
#include "speaker_functions.h"

#include <string_view>

#include "sdl_speaker.h"

namespace tarn {

namespace {

Speaker& speakerOf(void* speaker) {
  return *static_cast<SdlSpeaker*>(speaker);
}

void* openSpeaker() {
  return withoutThrowing([] { return static_cast<void*>(SdlSpeaker::open().release()); },
                         static_cast<void*>(nullptr));
}

void closeSpeaker(void* speaker) {
  // The cast must name the type openSpeaker released, since a void pointer cannot tell delete
  // which destructor to run.
  delete static_cast<SdlSpeaker*>(speaker);
}

// A tune that cannot be played is not waited for.
int64_t playTune(void* speaker, const char* music, size_t length) {
  return withoutThrowing(
      [&] { return speakerOf(speaker).playTune(std::string_view(music, length)); }, Micros{0});
}

int64_t sound(void* speaker, int32_t hertz, int32_t ticks) {
  return withoutThrowing([&] { return speakerOf(speaker).sound(hertz, ticks); }, Micros{0});
}

int64_t beep(void* speaker) {
  return withoutThrowing([&] { return speakerOf(speaker).beep(); }, Micros{0});
}

constexpr TarnwickSpeakerFunctions functions{openSpeaker, closeSpeaker, playTune, sound, beep};

}  // namespace

const TarnwickSpeakerFunctions& sdlSpeakerFunctions() {
  return functions;
}

}  // namespace tarn
