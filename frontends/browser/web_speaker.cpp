#include "web_speaker.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "screen/paged_screen.h"

namespace tarn {

namespace {

// Samples stay this far ahead of what is heard: enough to ride over a busy tick, short enough
// that a sound follows its event at once.
constexpr double renderAheadSeconds = 0.2;
constexpr Micros renderInterval = 50'000;

// The page's side of the speaker is in programs/web/page_sound.js.
// Seconds of sound the page has still to play, or -1 while it cannot sound.
EM_JS(double, soundQueuedInPage, (), { return Module.tarnwick.sound.ahead(); });
EM_JS(void, playInPage, (const int16_t* samples, int count, int rate),
      { Module.tarnwick.sound.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });

}  // namespace

WebSpeaker::WebSpeaker() : synth_(speakerSampleRate, speakerVolume, storedNotes) {}

void WebSpeaker::renderAhead() {
  if (synth_.queued() == 0) return;
  const double queued = soundQueuedInPage();
  if (queued < 0) {
    synth_.clear();
    return;
  }
  const int64_t wanted = std::llround((renderAheadSeconds - queued) * speakerSampleRate);
  const int64_t count = std::min(wanted, synth_.samplesUntilAtMost(0));
  if (count <= 0) return;
  samples_.resize(static_cast<size_t>(count));
  synth_.render(samples_.data(), samples_.size());
  playInPage(samples_.data(), static_cast<int>(count), speakerSampleRate);
}

Micros WebSpeaker::nextRender(Micros time) const {
  return synth_.queued() == 0 ? forever : time + renderInterval;
}

// A caller that must wait (a tune in the foreground, a full queue) waits for what the page plays
// already and for what the synth still holds before the moment it waits for; any other caller
// goes on at once, as with the window's speaker, or every step's click would hold the game up
// for the sound rendered ahead of it and the keys pressed meanwhile would queue up.
Micros WebSpeaker::play(const std::vector<Tone>& tones, size_t foregroundTones) {
  const double queued = soundQueuedInPage();
  if (queued < 0) return 0;
  const int64_t samples = synth_.play(tones, foregroundTones, speakerQueueSize);
  renderAhead();
  if (samples == 0) return 0;
  return microsOfSamples(samples, speakerSampleRate) + static_cast<Micros>(queued * 1e6);
}

}  // namespace tarn
