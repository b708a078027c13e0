// SDL serves the speaker (its audio) and the window (its video). Each takes its part with an
// SdlSubsystem: the settings both rely on are made before SDL starts, and the video is shut down
// when it is given back; the audio stays until the process ends, which costs nothing, unless the
// speaker finds no device.
#pragma once

#include <cstdint>

namespace tarn {

enum class SdlPart { Audio, Video };

class SdlSubsystem {
 public:
  explicit SdlSubsystem(SdlPart part);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  // False when SDL could not start the part; SDL_GetError says why.
  bool ok() const { return ok_; }
  // Shuts the part down now, even the audio.
  void quit();

 private:
  uint32_t flags_;
  bool ok_ = false;
};

}  // namespace tarn
