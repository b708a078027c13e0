// The speaker in a browser's page: the NoteSynth renders the queued tones a little ahead of time
// and the page plays them through Web Audio, one short buffer after the other. A page may sound
// only after the player's first key or click; until then tones are dropped, as on a machine
// without a sound device.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/note_synth.h"

namespace tarn {

class WebSpeaker : public ToneSpeaker {
 public:
  WebSpeaker();

  // Hands the page the samples of the next moments; the screen calls it at its idle points.
  void renderAhead();
  // When renderAhead has more to do; forever while nothing waits to be rendered.
  Micros nextRender(Micros time) const;

 protected:
  Micros play(const std::vector<Tone>& tones, size_t foregroundTones) override;

 private:
  NoteSynth synth_;
  std::vector<int16_t> samples_;
};

}  // namespace tarn
