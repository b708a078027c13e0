// The machine's own speaker for the real front ends: silent when TARNWICK_SOUND is "off" or the
// machine has no sound device, else the device `openDevice` opens, at the first sound or once
// the first picture is out, whichever comes first (opening one can take a tenth of a second).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sound/speaker.h"

namespace tarn {

// The device, or nullptr when it cannot be opened.
using SpeakerDevice = std::function<std::unique_ptr<Speaker>()>;

// Never fails: without a device the speaker is silent.
std::unique_ptr<Speaker> openSystemSpeaker(SpeakerDevice openDevice);

// Whether the machine may have a sound device: a sound server's socket, a sound card that
// plays, OSS's device, ALSA's own configuration, or a driver named for SDL. Without any of
// them nothing is loaded or started only to learn that there is no sound. `root` stands before
// the system's paths (for the tests; "" on the machine itself).
bool soundDeviceMayExist(const std::string& root);

}  // namespace tarn
