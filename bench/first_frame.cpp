// The time from exec to the game's first frame in a terminal (the status panel drawn) and from
// the menu's exit key to the process's end, the median and the slowest of 20 runs on a
// pseudo-terminal that answers the question the game asks at start.
//   build/bench/first_frame <folder> <program> [NAME=value...]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The terminal's answer to "where is the cursor?", which the game asks at start (and waits for a
// little while), as a terminal that draws its box line one cell wide gives it.
void answerCursorQuestion(int terminal, const std::string& seen, bool& answered) {
  if (answered || seen.find("\x1b[6n") == std::string::npos) return;
  answered = write(terminal, "\x1b[2;2R", 6) == 6;
}

// Reads what the program writes until the text has come, answering as a terminal does; false at
// the deadline.
bool readUntil(int terminal, std::string& seen, const std::string& text, Clock::time_point limit,
               bool& answered) {
  char bytes[65536];
  while (seen.find(text) == std::string::npos) {
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count());
    pollfd watched{terminal, POLLIN, 0};
    if (left <= 0 || poll(&watched, 1, left) <= 0) return false;
    const ssize_t got = read(terminal, bytes, sizeof bytes);
    if (got <= 0) return false;
    seen.append(bytes, static_cast<size_t>(got));
    answerCursorQuestion(terminal, seen, answered);
  }
  return true;
}

struct Run {
  double firstFrame = -1, exit = -1;
};

Run runOnce(const char* folder, char** command) {
  const winsize size{25, 80, 0, 0};
  int terminal = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return {};
  if (child == 0) {
    if (chdir(folder) != 0) _exit(127);
    execv(command[0], command);
    _exit(127);
  }
  Run run;
  std::string seen;
  bool answered = false;
  const Clock::time_point limit = start + std::chrono::seconds(5);
  if (readUntil(terminal, seen, "Health", limit, answered)) run.firstFrame = millisSince(start);
  if (write(terminal, "\x1bOQ", 3) == 3 && readUntil(terminal, seen, "xit", limit, answered)) {
    const Clock::time_point asked = Clock::now();
    if (write(terminal, "x", 1) == 1) {
      char bytes[65536];
      // Drained, so that the program never waits on a full terminal.
      while (read(terminal, bytes, sizeof bytes) > 0) {
      }
      int status = 0;
      waitpid(child, &status, 0);
      run.exit = millisSince(asked);
      close(terminal);
      return run;
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "use: first_frame <folder> <program> [NAME=value...]\n");
    return 2;
  }
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  for (int i = 3; i < argc; ++i) putenv(argv[i]);
  char* command[] = {argv[2], nullptr};
  std::vector<double> frames, exits;
  runOnce(argv[1], command);  // a warm cache
  for (int i = 0; i < 20; ++i) {
    const Run run = runOnce(argv[1], command);
    if (run.firstFrame >= 0) frames.push_back(run.firstFrame);
    if (run.exit >= 0) exits.push_back(run.exit);
  }
  std::printf("first frame %6.1f ms (slowest %6.1f)   exit %6.1f ms (slowest %6.1f)\n",
              median(frames), slowest(frames), median(exits), slowest(exits));
  return frames.empty() ? 1 : 0;
}
