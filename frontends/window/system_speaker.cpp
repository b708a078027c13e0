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

// SDL's audio device, opened at the first sound or once the first picture is out, whichever
// comes first: opening it can take a tenth of a second.
class DeviceSpeaker : public Speaker {
 public:
  Micros playTune(std::string_view music) override { return device().playTune(music); }
  Micros sound(int hertz, int ticks) override { return device().sound(hertz, ticks); }
  Micros beep() override { return device().beep(); }
  void warmUp() override { device(); }

 private:
  Speaker& device() {
    if (!device_) device_ = SdlSpeaker::open();
    if (!device_) device_ = std::make_unique<SilentSpeaker>();
    return *device_;
  }
  std::unique_ptr<Speaker> device_;
};

}  // namespace

std::unique_ptr<Speaker> openSystemSpeaker() {
  if (soundSwitchedOff()) return std::make_unique<SilentSpeaker>();
  return std::make_unique<DeviceSpeaker>();
}

}  // namespace tarn
