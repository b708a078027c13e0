// The SDL module as the programs load it: from its file, once; refused with the reason when the
// file is not this build's module; and what it makes behaves across the boundary as the
// program's own objects do (a closing signal ends a wait with ScreenClosed).
#include "frontends/sdl/sdl_loader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

const SdlModule& module() {
  std::string error;
  const SdlModule* loaded = loadSdlModuleFrom(TARNWICK_SDL_MODULE, error);
  if (loaded == nullptr) throw std::runtime_error(error);
  return *loaded;
}

TEST(SdlModule, LoadsOnceAndOpensSdlsAudioDevice) {
  test::EnvironmentChange env;
  env.set("SDL_AUDIODRIVER", "dummy");
  const SdlModule& loaded = module();
  EXPECT_EQ(&module(), &loaded);
  const std::unique_ptr<Speaker> speaker(loaded.openSpeaker());
  ASSERT_NE(speaker, nullptr);
  EXPECT_EQ(speaker->playTune("cde"), 1'500'000) << "a tune in the foreground is waited for";
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(std::unique_ptr<Speaker>(loaded.openSpeaker()), nullptr);
}

TEST(SdlModule, AWindowOfTheModuleEndsItsWaitOnAClosingSignal) {
  test::EnvironmentChange env;
  env.set("SDL_VIDEODRIVER", "offscreen");
  env.unset("TARNWICK_FONT_DIR");
  const std::unique_ptr<PagedScreen> window(module().openWindow(new SilentSpeaker()));
  ASSERT_NE(window, nullptr);
  window->writeText("Waiting");
  // Asked again after a long while, the program would end at once: the test fails, never hangs.
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::seconds(30));
    kill(getpid(), SIGINT);
  });
  signaller.detach();
  try {
    window->waitForKey();
    ADD_FAILURE() << "a key came";
  } catch (const ScreenClosed& closed) {
    EXPECT_EQ(closed.signal, SIGTERM);
  }
}

TEST(SdlModule, WhatIsNotThisBuildsModuleIsRefusedWithTheReason) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo.so");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  test::writeFile(dir.file("text.so"), "not a module\n");
  test::writeFile(dir.file("long.so"), std::string(4096, 'x'));
  struct Case {
    std::string file;
    std::string reason;
  };
  const Case cases[] = {
      {dir.file("missing.so"), dir.file("missing.so") + ": No such file or directory"},
      {dir.path().string(), dir.path().string() + " is not a regular file"},
      {fifo, fifo + " is not a regular file"},
      {dir.file("text.so"), dir.file("text.so") + ": file too short"},
      {dir.file("long.so"), dir.file("long.so") + ": invalid ELF header"},
      {TARNWICK_FOREIGN_MODULE,
       std::string(TARNWICK_FOREIGN_MODULE) + " is not the module of this build"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(loadSdlModuleFrom(c.file, error), nullptr) << c.file;
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace tarn
