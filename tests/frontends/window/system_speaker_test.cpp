// The machine's speaker as the real front ends open it: SDL's audio, or silence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontends/window/system_speaker.h"

namespace tarn {
namespace {

// Sets variables for one test and restores them on leaving the scope. Declared before the speaker,
// it outlives it.
class Environment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value, 1);
  }
  ~Environment() {
    // Newest first, so that a name set twice ends with the value it had before the first call.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool isSilent(const Speaker& speaker) {
  return dynamic_cast<const SilentSpeaker*>(&speaker);
}

TEST(SystemSpeaker, SoundOffGivesASilentSpeaker) {
  for (const char* off : {"off", "OFF", "Off"}) {
    Environment env;
    env.set("TARNWICK_SOUND", off);
    // The dummy driver opens without hardware, so silence here can come only from the sound
    // setting and not from a missing device.
    env.set("SDL_AUDIODRIVER", "dummy");
    const auto speaker = openSystemSpeaker();
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(isSilent(*speaker)) << off;
  }
}

TEST(SystemSpeaker, NoAudioDeviceGivesASilentSpeakerThatNeverWaits) {
  Environment env;
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  const auto speaker = openSystemSpeaker();
  ASSERT_NE(speaker, nullptr);
  speaker->warmUp();
  // Without "MB" this tune plays in the foreground, where a real speaker asks for a wait. The
  // silent one asks for none.
  EXPECT_EQ(speaker->playTune("cde"), 0);
  EXPECT_EQ(speaker->sound(440, 18), 0);
  EXPECT_EQ(speaker->beep(), 0);
}

// The audio back ends' complaints would land on the game's screen.
TEST(SystemSpeaker, OpeningWritesNothingToStderr) {
  for (const char* driver : {"alsa", "no-such-driver", "dummy"}) {
    Environment env;
    env.set("SDL_AUDIODRIVER", driver);
    ::testing::internal::CaptureStderr();
    // The temporary speaker is destroyed at the end of this statement, so anything written while
    // closing is captured too.
    openSystemSpeaker()->warmUp();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << driver;
  }
}

// SDL's dummy driver is a device that throws its sound away.
TEST(SystemSpeaker, ARealSpeakerWaitsForAForegroundTuneOnly) {
  Environment env;
  env.set("SDL_AUDIODRIVER", "dummy");
  const auto speaker = openSystemSpeaker();
  ASSERT_NE(speaker, nullptr);
  ASSERT_FALSE(isSilent(*speaker));
  // Three notes of 500'000 microseconds each.
  EXPECT_EQ(speaker->playTune("cde"), 1'500'000);
  // "MB" has no notes and returns 0, but the mode stays: the single note after it returns 0 as
  // well.
  EXPECT_EQ(speaker->playTune("MB"), 0);
  EXPECT_EQ(speaker->playTune("c"), 0);
}

}  // namespace
}  // namespace tarn
