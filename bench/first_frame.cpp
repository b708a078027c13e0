// The time from exec to a program's first frame in a terminal (the game's status panel drawn) and
// from the menu's exit key to the process's end, the median and the slowest of 20 runs on a
// pseudo-terminal that answers the question the terminal front end asks at start, as terminals
// do; then, in a run of its own half a second after the frame, the shared libraries
// the process maps (and whether SDL's are among them) and its resident memory.
//   build/bench/first_frame [--frame TEXT] [--kill] <folder> <program> [NAME=value...]
// --frame names the text of the first frame ("Health" by default); --kill ends the program with
// SIGKILL after its frame instead of the game's F2 X (for a peer that is not the game).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pty_reading.h"

namespace {

using bench::Clock;
using bench::readUntil;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
  std::string frame = "Health";
  bool kill = false;
  const char* folder = nullptr;
  char* command[2] = {nullptr, nullptr};
};

struct Run {
  double firstFrame = -1, exit = -1;
  int libraries = -1;
  bool sdl = false;
  double residentMegabytes = -1;
};

// The shared objects a process maps, by file, and its resident set.
void lookAt(pid_t process, Run& run) {
  std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path == std::string::npos || line.find(".so", path) == std::string::npos) continue;
    files.insert(line.substr(path));
  }
  run.libraries = static_cast<int>(files.size());
  run.sdl = std::any_of(files.begin(), files.end(), [](const std::string& file) {
    return file.find("SDL") != std::string::npos;
  });
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) run.residentMegabytes = std::stod(line.substr(6)) / 1024;
  }
}

void drainAndReap(int terminal, pid_t child) {
  char bytes[65536];
  // Drained, so that the program never waits on a full terminal.
  while (read(terminal, bytes, sizeof bytes) > 0) {
  }
  waitpid(child, nullptr, 0);
}

Run runOnce(const Options& options, bool look) {
  const winsize size{25, 80, 0, 0};
  int terminal = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return {};
  if (child == 0) {
    if (chdir(options.folder) != 0) _exit(127);
    execv(options.command[0], const_cast<char**>(options.command));
    _exit(127);
  }
  Run run;
  std::string seen;
  bool answered = false;
  const Clock::time_point limit = start + std::chrono::seconds(5);
  if (readUntil(terminal, seen, options.frame, limit, answered)) {
    run.firstFrame = millisSince(start);
  }
  if (look && run.firstFrame >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    lookAt(child, run);
  }
  if (!options.kill && write(terminal, "\x1bOQ", 3) == 3 &&
      readUntil(terminal, seen, "xit", limit, answered)) {
    const Clock::time_point asked = Clock::now();
    if (write(terminal, "x", 1) == 1) {
      drainAndReap(terminal, child);
      run.exit = millisSince(asked);
      close(terminal);
      return run;
    }
  }
  kill(child, SIGKILL);
  drainAndReap(terminal, child);
  close(terminal);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

double slowest(const std::vector<double>& values) {
  return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

bool parse(int argc, char** argv, Options& options, int& first) {
  int at = 1;
  for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
    const std::string word = argv[at];
    if (word == "--kill") {
      options.kill = true;
    } else if (word == "--frame" && at + 1 < argc) {
      options.frame = argv[++at];
    } else {
      return false;
    }
  }
  if (argc - at < 2) return false;
  options.folder = argv[at];
  options.command[0] = argv[at + 1];
  first = at + 2;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int variables = 0;
  if (!parse(argc, argv, options, variables)) {
    std::fprintf(stderr,
                 "use: first_frame [--frame TEXT] [--kill] <folder> <program> [NAME=value...]\n");
    return 2;
  }
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  for (int i = variables; i < argc; ++i) putenv(argv[i]);
  std::vector<double> frames, exits;
  const Run looked = runOnce(options, true);  // also warms the cache
  for (int i = 0; i < 20; ++i) {
    const Run run = runOnce(options, false);
    if (run.firstFrame >= 0) frames.push_back(run.firstFrame);
    if (run.exit >= 0) exits.push_back(run.exit);
  }
  std::printf("first frame %6.1f ms (slowest %6.1f)", median(frames), slowest(frames));
  if (!exits.empty())
    std::printf("   exit %6.1f ms (slowest %6.1f)", median(exits), slowest(exits));
  std::printf("   %2d libraries%s   %5.1f MB resident\n", looked.libraries,
              looked.sdl ? " (SDL's among them)" : "", looked.residentMegabytes);
  return frames.empty() ? 1 : 0;
}
