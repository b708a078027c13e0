/*
 * Chooses between a silent speaker and one that finds its device late. openSystemSpeaker reads the
 * switch once; DeviceSpeaker then puts off both the search and the opening until its first call,
 * and falls back to silence when either gives nothing. The search asks environment variables
 * first, then known paths, and lists the sound card folder last.
 */
#include "system_speaker.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace tarn {

namespace {

bool soundSwitchedOff() {
  const char* setting = std::getenv("TARNWICK_SOUND");
  if (setting == nullptr) return false;
  const std::string_view value(setting);
  // Keeps the three index reads below in range: "OFF" and "Off" switch the sound off, while
  // "offline" or an empty value leaves it on.
  if (value.size() != 3) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(value[0]) == 'o' && lower(value[1]) == 'f' && lower(value[2]) == 'f';
}

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool exists(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a link counts even when its target is missing.
  return lstat(path.c_str(), &status) == 0;
}

// ALSA names a card's playback devices pcmC<card>D<device>p.
bool hasPlaybackCard(const std::string& folder) {
  DIR* devices = opendir(folder.c_str());
  if (devices == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(devices)) {
    const std::string_view name(entry->d_name);
    // "pcmC0D0p" counts, while a capture device such as "pcmC0D0c" does not.
    if (name.starts_with("pcmC") && name.ends_with('p')) found = true;
  }
  closedir(devices);
  return found;
}

// SDL's audio device, opened when first wanted.
class DeviceSpeaker : public Speaker {
 public:
  explicit DeviceSpeaker(SpeakerDevice openDevice) : openDevice_(std::move(openDevice)) {}
  Micros playTune(std::string_view music) override { return device().playTune(music); }
  Micros sound(int hertz, int ticks) override { return device().sound(hertz, ticks); }
  Micros beep() override { return device().beep(); }
  void warmUp() override { device(); }

 private:
  Speaker& device() {
    // Once either speaker is stored both tests are passed over, so a failed opening is not tried
    // again at the next sound.
    if (!device_ && soundDeviceMayExist("")) device_ = openDevice_();
    if (!device_) device_ = std::make_unique<SilentSpeaker>();
    return *device_;
  }
  SpeakerDevice openDevice_;
  std::unique_ptr<Speaker> device_;
};

}  // namespace

bool soundDeviceMayExist(const std::string& root) {
  for (const char* named : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV"}) {
    if (isSet(named)) return true;
  }
  const std::string runtime = isSet("XDG_RUNTIME_DIR")
                                  ? std::string(std::getenv("XDG_RUNTIME_DIR"))
                                  : root + "/run/user/" + std::to_string(getuid());
  const std::string home = isSet("HOME") ? std::string(std::getenv("HOME")) : root;
  for (const std::string& place :
       {runtime + "/pulse/native", runtime + "/pipewire-0", root + "/run/pulse/native",
        root + "/var/run/pulse/native", root + "/dev/dsp", root + "/etc/asound.conf",
        home + "/.asoundrc"}) {
    if (exists(place)) return true;
  }
  return hasPlaybackCard(root + "/dev/snd");
}

std::unique_ptr<Speaker> openSystemSpeaker(SpeakerDevice openDevice) {
  if (soundSwitchedOff()) return std::make_unique<SilentSpeaker>();
  return std::make_unique<DeviceSpeaker>(std::move(openDevice));
}

}  // namespace tarn
