// The real speaker end to end, from the SDL module as the programs load it: SDL's "disk" audio
// driver writes what the audio thread renders to a file, which is then measured. Nothing here
// depends on how fast the driver runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/sdl_loader.h"
#include "frontends/speaker/system_speaker.h"
#include "sound/note_synth.h"
#include "tests/support/sound_analysis.h"
#include "tests/support/test_support.h"

namespace tarn {
namespace {

using test::crossingHertz;
using test::soundingRuns;
using test::SoundRun;

constexpr int rate = speakerSampleRate;

std::unique_ptr<Speaker> openModuleSpeaker() {
  std::string error;
  const SdlModule* module = loadSdlModuleFrom(TARNWICK_SDL_MODULE, error);
  if (module == nullptr) ADD_FAILURE() << error;
  return std::unique_ptr<Speaker>(module != nullptr ? module->openSpeaker() : nullptr);
}

std::unique_ptr<Speaker> openSystemSpeaker() {
  return tarn::openSystemSpeaker(openModuleSpeaker);
}

class DiskAudio {
 public:
  DiskAudio() : file_(dir_.file("audio.raw")) {
    set("SDL_AUDIODRIVER", "disk");
    set("SDL_DISKAUDIOFILE", file_.c_str());
    env_.unset("TARNWICK_SOUND");
  }

  void set(const char* name, const char* value) { env_.set(name, value); }
  const std::string& file() const { return file_; }

  // The samples written so far (mono, 16 bits, the machine's byte order, as the speaker asks).
  std::vector<int16_t> samples() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  // Waits until the file holds `seconds` of audio after the first sound, or gives up.
  bool waitForSound(double seconds) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
      const std::vector<int16_t> written = samples();
      const auto first = std::find_if(written.begin(), written.end(), [](int16_t s) { return s; });
      if (first != written.end() && written.end() - first > seconds * rate) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  test::TempDir dir_;
  std::string file_;
  test::EnvironmentChange env_;
};

bool isSilent(const Speaker& speaker) {
  return dynamic_cast<const SilentSpeaker*>(&speaker);
}

TEST(SoundOnDisk, TheShotTuneIsThreeCsOfAThirtySecondEach) {
  DiskAudio disk;
  auto speaker = openSystemSpeaker();
  ASSERT_FALSE(isSilent(*speaker)) << "SDL's disk audio driver did not open";
  EXPECT_EQ(speaker->playTune("MBO0l32>>c<c<c"), 0);  // in the background
  ASSERT_TRUE(disk.waitForSound(0.3)) << "the tune never reached the file";
  speaker.reset();

  const std::vector<int16_t> samples = disk.samples();
  const std::vector<SoundRun> runs = soundingRuns(samples, 100);
  ASSERT_EQ(runs.size(), 3u);
  const double hertz[] = {262, 131, 65};
  for (size_t i = 0; i < 3; ++i) {
    const double start = static_cast<double>(runs[i].start - runs[0].start) / rate;
    EXPECT_NEAR(start, i * 0.0625, 0.0002) << "note " << i;
    EXPECT_NEAR(static_cast<double>(runs[i].length) / rate, 0.0625 * 7 / 8, 0.0002) << "note " << i;
    EXPECT_NEAR(crossingHertz(samples, runs[i].start, runs[i].length, rate), hertz[i],
                hertz[i] * 0.02)
        << "note " << i;
  }
  // Loud enough to hear, not loud enough to startle.
  EXPECT_GT(test::peakOf(samples), 4000);
  EXPECT_LT(test::peakOf(samples), 12000);
  // The last eighth of each note is silent.
  for (size_t i = 0; i + 1 < 3; ++i) {
    const size_t gap = runs[i + 1].start - (runs[i].start + runs[i].length);
    EXPECT_NEAR(static_cast<double>(gap) / rate, 0.0625 / 8, 0.0002) << "after note " << i;
  }
}

TEST(SoundOnDisk, StepClicksAreShortClicksWithNoToneAfterThem) {
  DiskAudio disk;
  auto speaker = openSystemSpeaker();
  ASSERT_FALSE(isSilent(*speaker)) << "SDL's disk audio driver did not open";
  speaker->playTune("MB");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(speaker->sound(30000, 1), 0);
  ASSERT_TRUE(disk.waitForSound(0.3)) << "the clicks never reached the file";
  speaker.reset();

  const std::vector<int16_t> samples = disk.samples();
  const std::vector<SoundRun> runs = soundingRuns(samples, 10);
  ASSERT_EQ(runs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LE(runs[i].length, static_cast<size_t>(rate / 1000)) << "click " << i;
    EXPECT_GT(test::peakOf(std::vector<int16_t>(samples.begin() + runs[i].start,
                                                samples.begin() + runs[i].start + runs[i].length)),
              3000)
        << "click " << i;
  }
  // One clock tick apart, and nothing but silence between and after them.
  EXPECT_NEAR(static_cast<double>(runs[1].start - runs[0].start) / rate, 1 / 18.2, 0.0001);
  EXPECT_NEAR(static_cast<double>(runs[2].start - runs[1].start) / rate, 1 / 18.2, 0.0001);
}

TEST(SoundOnDisk, SoundOffNeverOpensTheDevice) {
  DiskAudio disk;
  disk.set("TARNWICK_SOUND", "off");
  auto speaker = openSystemSpeaker();
  EXPECT_TRUE(isSilent(*speaker));
  EXPECT_EQ(speaker->playTune("MBO0l32>>c<c<c"), 0);
  speaker.reset();
  EXPECT_FALSE(std::filesystem::exists(disk.file()));
}

}  // namespace
}  // namespace tarn
