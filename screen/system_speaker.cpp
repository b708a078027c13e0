#include "system_speaker.h"

namespace tarn {

// Placeholder until sound is built.
std::unique_ptr<Speaker> openSystemSpeaker() {
  return std::make_unique<SilentSpeaker>();
}

}  // namespace tarn
