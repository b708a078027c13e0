#include "system_speaker.h"

#include <cstdlib>
#include <string_view>

#include "sdl_speaker.h"

namespace tarn {

namespace {

bool soundSwitchedOff() {
  const char* setting = std::getenv("TARNWICK_SOUND");
  if (setting == nullptr) return false;
  const std::string_view value(setting);
  if (value.size() != 3) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(value[0]) == 'o' && lower(value[1]) == 'f' && lower(value[2]) == 'f';
}

}  // namespace

std::unique_ptr<Speaker> openSystemSpeaker() {
  if (soundSwitchedOff()) return std::make_unique<SilentSpeaker>();
  if (auto speaker = SdlSpeaker::open()) return speaker;
  return std::make_unique<SilentSpeaker>();
}

}  // namespace tarn
