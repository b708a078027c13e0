// The machine's own speaker for the real front ends.
#pragma once

#include <memory>

#include "sound/speaker.h"

namespace tarn {

// Never fails: without an audio device the speaker is silent.
std::unique_ptr<Speaker> openSystemSpeaker();

}  // namespace tarn
