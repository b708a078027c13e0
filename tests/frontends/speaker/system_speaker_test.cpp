// The machine's speaker as the real front ends open it: SDL's audio, or silence, and when the
// machine has no sound device at all, nothing opened to learn it.
#include "frontends/speaker/system_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontends/speaker/sdl_speaker.h"
#include "tests/support/test_support.h"

namespace tarn {
namespace {

// Passed to openSystemSpeaker as the opener, so these tests use SdlSpeaker directly and not
// through the loaded module.
std::unique_ptr<Speaker> openSdl() {
  return SdlSpeaker::open();
}

// A pointer dynamic_cast gives null for another type, hence false. The opener runs later than
// openSystemSpeaker, so true means that silence was chosen before trying a device.
bool isSilent(const Speaker& speaker) {
  return dynamic_cast<const SilentSpeaker*>(&speaker);
}

TEST(SystemSpeaker, SoundOffGivesASilentSpeaker) {
  for (const char* off : {"off", "OFF", "Off"}) {
    test::EnvironmentChange env;
    env.set("TARNWICK_SOUND", off);
    // The dummy driver would open, so only TARNWICK_SOUND can account for the silence.
    env.set("SDL_AUDIODRIVER", "dummy");
    const auto speaker = openSystemSpeaker(openSdl);
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(isSilent(*speaker)) << off;
  }
}

TEST(SystemSpeaker, NoAudioDeviceGivesASilentSpeakerThatNeverWaits) {
  test::EnvironmentChange env;
  // A named driver counts as a possible device, so the opener is really tried here and fails.
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  const auto speaker = openSystemSpeaker(openSdl);
  ASSERT_NE(speaker, nullptr);
  speaker->warmUp();
  // Zero microseconds to wait, where the same tune on the dummy driver asks for 1'500'000.
  EXPECT_EQ(speaker->playTune("cde"), 0);
  EXPECT_EQ(speaker->sound(440, 18), 0);
  EXPECT_EQ(speaker->beep(), 0);
}

// The audio back ends' complaints would land on the game's screen.
TEST(SystemSpeaker, OpeningWritesNothingToStderr) {
  for (const char* driver : {"alsa", "no-such-driver", "dummy"}) {
    test::EnvironmentChange env;
    env.set("SDL_AUDIODRIVER", driver);
    ::testing::internal::CaptureStderr();
    // Opening is put off until warmUp, so it must run inside the capture. The temporary speaker
    // also dies in this statement, which captures whatever closing it writes.
    openSystemSpeaker(openSdl)->warmUp();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << driver;
  }
}

// SDL's dummy driver is a device that throws its sound away.
TEST(SystemSpeaker, ARealSpeakerWaitsForAForegroundTuneOnly) {
  test::EnvironmentChange env;
  env.set("SDL_AUDIODRIVER", "dummy");
  const auto speaker = openSystemSpeaker(openSdl);
  ASSERT_NE(speaker, nullptr);
  ASSERT_FALSE(isSilent(*speaker));
  // Three notes of half a second each: 3 x 500'000 microseconds.
  EXPECT_EQ(speaker->playTune("cde"), 1'500'000);
  // MB holds no note but switches to background play, and the speaker keeps that mode for the next
  // tune.
  EXPECT_EQ(speaker->playTune("MB"), 0);
  EXPECT_EQ(speaker->playTune("c"), 0);
}

// The device is opened once the first picture is out or at the first sound, never before.
TEST(SystemSpeaker, TheDeviceOpensAtTheFirstSoundOrTheWarmUpAndOnce) {
  test::EnvironmentChange env;
  env.set("SDL_AUDIODRIVER", "dummy");
  int opened = 0;
  const auto counted = [&opened] {
    ++opened;
    // A silent speaker is enough, since only the number of calls matters.
    return std::unique_ptr<Speaker>(std::make_unique<SilentSpeaker>());
  };
  const auto speaker = openSystemSpeaker(counted);
  EXPECT_EQ(opened, 0);
  speaker->warmUp();
  speaker->beep();
  EXPECT_EQ(opened, 1);
  const auto another = openSystemSpeaker(counted);
  another->playTune("c");
  another->warmUp();
  // The count runs on from the first speaker: this one opened its own device at playTune, and
  // warmUp added nothing.
  EXPECT_EQ(opened, 2);
}

// A machine without a sound device: the device is never asked for.
TEST(SystemSpeaker, WithoutASoundDeviceNothingIsOpened) {
  test::EnvironmentChange env;
  for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV"}) {
    env.unset(name);
  }
  test::TempDir empty;
  // An empty folder hides the user's own sound sockets and, as HOME, any .asoundrc.
  env.set("XDG_RUNTIME_DIR", empty.path().string());
  env.set("HOME", empty.path().string());
  // The empty root means the real machine, whose /dev and /etc the test cannot hide.
  if (soundDeviceMayExist("")) GTEST_SKIP() << "this machine has a sound device";
  bool asked = false;
  const auto speaker = openSystemSpeaker([&asked] {
    asked = true;
    return std::unique_ptr<Speaker>();
  });
  speaker->warmUp();
  EXPECT_EQ(speaker->playTune("cde"), 0);
  EXPECT_FALSE(asked);
}

// Builds a pretend file system under a temporary root, so the search for devices doesn't depend on
// the machine running the tests.
class SoundDevices : public ::testing::Test {
 protected:
  SoundDevices() {
    for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV"}) {
      env.unset(name);
    }
    // Only named here, not created, so a fresh fixture has nothing to find.
    env.set("XDG_RUNTIME_DIR", root.file("runtime"));
    env.set("HOME", root.file("home"));
  }
  void make(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(root.file(path)).parent_path());
    // An empty regular file stands in for a socket or device node: its presence is what counts.
    test::writeFile(root.file(path), "");
  }
  bool found() const { return soundDeviceMayExist(root.path().string()); }

  test::TempDir root;
  test::EnvironmentChange env;
};

TEST_F(SoundDevices, ASoundServerACardOrAConfigurationMayBeADevice) {
  const char* places[] = {
      "runtime/pulse/native",
      "runtime/pipewire-0",
      "run/pulse/native",
      "var/run/pulse/native",
      "dev/dsp",
      "etc/asound.conf",
      "home/.asoundrc",
      "dev/snd/pcmC0D0p",
      "dev/snd/pcmC1D3p",
  };
  EXPECT_FALSE(found());
  for (const char* place : places) {
    make(place);
    EXPECT_TRUE(found()) << place;
    // Left in place, this file would make found() true for every later place.
    std::filesystem::remove(root.file(place));
  }
}

// In ALSA's names a final p marks playback and a final c capture.
TEST_F(SoundDevices, ACardThatOnlyRecordsOrControlsIsNone) {
  for (const char* place :
       {"dev/snd/pcmC0D0c", "dev/snd/controlC0", "dev/snd/timer", "dev/snd/seq"}) {
    make(place);
  }
  EXPECT_FALSE(found());
}

TEST_F(SoundDevices, ADriverOrServerNamedInTheEnvironmentMayBeADevice) {
  for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV"}) {
    test::EnvironmentChange named;
    named.set(name, "x");
    EXPECT_TRUE(found()) << name;
    named.set(name, "");
    EXPECT_FALSE(found()) << name << " set empty";
  }
}

// Without XDG_RUNTIME_DIR, the sound servers' sockets are in the user's runtime folder.
TEST_F(SoundDevices, TheRuntimeFolderDefaultsToTheUsersOwn) {
  env.unset("XDG_RUNTIME_DIR");
  // For user 1000 this is run/user/1000/pulse/native under the root.
  make("run/user/" + std::to_string(getuid()) + "/pulse/native");
  EXPECT_TRUE(found());
}

}  // namespace
}  // namespace tarn
