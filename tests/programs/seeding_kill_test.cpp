// tarnwick-play killed at any moment of the first run, as a closed laptop or a power cut would:
// every shipped file in the game folder is then absent or whole, .shipped absent or whole, and
// the next run ends the work as if nothing had happened.
#include <fnmatch.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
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

  int run(const fs::path& home) const {
    int status = 0;
    waitpid(start(home), &status, 0);
    return status;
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

TEST(KilledFirstRun, NeverLeavesAPartialFileAndTheNextRunEndsTheWork) {
  ScratchInstall install;
  test::TempDir homes;
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(install.run(homes.path() / "whole"), 0);
  const auto whole = std::chrono::steady_clock::now() - begun;
  const std::string fullList = readFile((homes.path() / "whole/.shipped").string());

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  for (int run = 0; run < 60; ++run) {
    const fs::path home = homes.path() / ("killed-" + std::to_string(run));
    const long after = moment(random);
    SCOPED_TRACE("killed after " + std::to_string(after) + " us");
    const pid_t launcher = install.start(home);
    const timespec pause{0, after * 1000};
    nanosleep(&pause, nullptr);
    kill(launcher, SIGKILL);
    waitpid(launcher, nullptr, 0);
    expectNothingPartial(home, install, fullList);
    ASSERT_EQ(install.run(home), 0);
    expectWholeFolder(home, install, fullList);
  }
}

}  // namespace
}  // namespace tarn
