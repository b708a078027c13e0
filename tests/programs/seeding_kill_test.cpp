// tarnwick-play killed at any moment of the first run, as a closed laptop or a power cut would:
// every shipped file in the game folder is then absent or whole, .shipped absent or whole, and
// the next run ends the work as if nothing had happened.
#include <fnmatch.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

extern char** environ;

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// By the build's list of shipped-file patterns.
bool isShipped(const std::string& name) {
  std::istringstream patterns(TARNWICK_SHIPPED_PATTERNS);
  for (std::string pattern; patterns >> pattern;) {
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
  }
  return false;
}

// An install of the launcher with the real shipped data, a large board beside it so that the
// copies take long enough to be cut, and a game that ends at once.
class ScratchInstall {
 public:
  ScratchInstall() {
    fs::create_directories(games());
    fs::create_directories(data());
    fs::copy_file(TARNWICK_PLAY, games() / "tarnwick-play");
    writeFile((games() / "tarnwick").string(), "#!/bin/sh\nexit 0\n");
    fs::permissions(games() / "tarnwick", fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_SOURCE_DIR "/data")) {
      fs::copy_file(entry.path(), data() / entry.path().filename());
    }
    writeFile((data() / "large.tbk").string(), std::string(1 << 20, 'x'));
    for (const fs::directory_entry& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      if (isShipped(name)) shipped_[name] = readFile(entry.path().string());
    }
  }

  fs::path games() const { return root_.path() / "games"; }
  fs::path data() const { return root_.path() / "share/tarnwick"; }
  const std::map<std::string, std::string>& shipped() const { return shipped_; }

  pid_t start(const fs::path& home) const {
    std::vector<std::string> environment{"TARNWICK_HOME=" + home.string()};
    for (char** variable = environ; *variable; ++variable) {
      if (!std::string(*variable).starts_with("TARNWICK_HOME=")) environment.push_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = (games() / "tarnwick-play").string();
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return child;
  }

 private:
  test::TempDir root_;
  std::map<std::string, std::string> shipped_;
};

bool isScratch(const std::string& name) {
  return name.starts_with(".tarnwick-save-");
}

// What a killed run may leave: whole shipped files, the whole .shipped, scratch files.
void expectNothingPartial(const fs::path& home, const ScratchInstall& install,
                          const std::string& fullList) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(home, ec)) {
    const std::string name = entry.path().filename().string();
    if (isScratch(name)) continue;
    const std::string content = readFile(entry.path().string());
    if (name == ".shipped") {
      EXPECT_EQ(content, fullList) << ".shipped is partial";
    } else {
      ASSERT_TRUE(install.shipped().count(name)) << "unexpected file " << name;
      EXPECT_TRUE(content == install.shipped().at(name))
          << name << " is partial: " << content.size() << " bytes";
    }
  }
}

// After the next, whole run: the shipped files and .shipped, nothing more.
void expectWholeFolder(const fs::path& home, const ScratchInstall& install,
                       const std::string& fullList) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(home)) {
    found[entry.path().filename().string()] = readFile(entry.path().string());
  }
  std::map<std::string, std::string> expected = install.shipped();
  expected[".shipped"] = fullList;
  std::string names;
  for (const auto& [name, content] : found) {
    if (!expected.count(name) || expected.at(name) != content) names += " " + name;
  }
  for (const auto& [name, content] : expected) {
    if (!found.count(name)) names += " -" + name;
  }
  EXPECT_TRUE(found == expected) << "the next run did not make the folder whole:" << names;
}

// Launchers run side by side, a few at a time, each killed at a moment of its own: the copies
// are then as slow as the moments were measured for.
constexpr int lanes = 4;
constexpr int rounds = 15;

using Clock = std::chrono::steady_clock;

// How long a whole first run takes with `lanes` of them running at once.
Clock::duration wholeRunsTogether(const ScratchInstall& install, const fs::path& homes) {
  const Clock::time_point begun = Clock::now();
  std::vector<pid_t> launchers;
  for (int lane = 0; lane < lanes; ++lane) {
    launchers.push_back(install.start(homes / ("whole-" + std::to_string(lane))));
  }
  for (pid_t launcher : launchers) {
    int status = 0;
    waitpid(launcher, &status, 0);
    EXPECT_EQ(status, 0);
  }
  return Clock::now() - begun;
}

struct KilledRun {
  fs::path home;
  long after = 0;  // microseconds from its start
  pid_t launcher = 0;
};

// Starts every run, kills each at its moment, and waits for them all.
void startAndKill(const ScratchInstall& install, std::vector<KilledRun>& runs) {
  const Clock::time_point begun = Clock::now();
  for (KilledRun& run : runs) run.launcher = install.start(run.home);
  std::vector<KilledRun*> byMoment;
  for (KilledRun& run : runs) byMoment.push_back(&run);
  std::sort(byMoment.begin(), byMoment.end(),
            [](const KilledRun* a, const KilledRun* b) { return a->after < b->after; });
  for (KilledRun* run : byMoment) {
    std::this_thread::sleep_until(begun + std::chrono::microseconds(run->after));
    kill(run->launcher, SIGKILL);
  }
  for (KilledRun& run : runs) waitpid(run.launcher, nullptr, 0);
}

TEST(KilledFirstRun, NeverLeavesAPartialFileAndTheNextRunEndsTheWork) {
  ScratchInstall install;
  test::TempDir homes;
  const Clock::duration whole = wholeRunsTogether(install, homes.path());
  const std::string fullList = readFile((homes.path() / "whole-0/.shipped").string());

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  for (int round = 0; round < rounds; ++round) {
    std::vector<KilledRun> runs;
    for (int lane = 0; lane < lanes; ++lane) {
      const std::string name = std::to_string(round) + "-" + std::to_string(lane);
      runs.push_back({homes.path() / ("killed-" + name), moment(random)});
    }
    startAndKill(install, runs);
    for (const KilledRun& run : runs) {
      SCOPED_TRACE("killed after " + std::to_string(run.after) + " us");
      expectNothingPartial(run.home, install, fullList);
    }
    std::vector<pid_t> reruns;
    for (const KilledRun& run : runs) reruns.push_back(install.start(run.home));
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE("killed after " + std::to_string(runs[i].after) + " us");
      int status = 0;
      waitpid(reruns[i], &status, 0);
      ASSERT_EQ(status, 0);
      expectWholeFolder(runs[i].home, install, fullList);
    }
  }
}

}  // namespace
}  // namespace tarn
