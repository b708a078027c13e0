// The time from a key written to a pseudo-terminal to the first byte of the program's answer,
// with the program at rest before each key: the median and the slowest of 30 keys. The keys
// alternate between two (the game's arrows, so that the player steps to and fro), each once the
// program has been quiet for half a second (--gap: other milliseconds); the program runs at 80 x
// 25 from its first frame on.
//   build/bench/key_answer [--frame TEXT] [--keys A,B] <folder> <program> [argument...] [--
//   NAME=value...]
// --frame names the text of the first frame ("Health" by default); --keys the two keys as C
// escapes (the arrows Right and Left by default). With --echo the program is this benchmark's
// own raw echo, the lower limit: a terminal in raw mode that writes back what it reads.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "pty_reading.h"

namespace {

using bench::Clock;
using bench::readUntil;

// Whatever the program still writes after its answer, read until it has been quiet a while.
void drain(int terminal, int quietMillis) {
  char bytes[65536];
  pollfd watched{terminal, POLLIN, 0};
  while (poll(&watched, 1, quietMillis) > 0) {
    if (read(terminal, bytes, sizeof bytes) <= 0) return;
  }
}

// Microseconds from the key to the first byte back, or -1.
double answerTo(int terminal, const std::string& key) {
  const Clock::time_point sent = Clock::now();
  if (write(terminal, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return -1;
  pollfd watched{terminal, POLLIN, 0};
  if (poll(&watched, 1, 2000) <= 0) return -1;
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
  char bytes[65536];
  if (read(terminal, bytes, sizeof bytes) <= 0) return -1;
  return micros;
}

int rawEcho() {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  cfmakeraw(&modes);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  const char ready[] = "Health";
  if (write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 1;
  char bytes[256];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0 || write(STDOUT_FILENO, bytes, static_cast<size_t>(got)) != got) return 0;
  }
}

std::string unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'e') {
      out += '\x1b';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string frame = "Health";
  std::string keys[2] = {"\x1bOC", "\x1bOD"};
  int at = 1;
  bool echo = false;
  int gap = 500;
  for (; at < argc && std::strncmp(argv[at], "--", 2) == 0 && argv[at][2] != '\0'; ++at) {
    const std::string word = argv[at];
    if (word == "--echo") {
      echo = true;
    } else if (word == "--gap" && at + 1 < argc) {
      gap = std::atoi(argv[++at]);
    } else if (word == "--frame" && at + 1 < argc) {
      frame = argv[++at];
    } else if (word == "--keys" && at + 1 < argc) {
      const std::string both = argv[++at];
      const size_t comma = both.find(',');
      keys[0] = unescaped(both.substr(0, comma));
      keys[1] = comma == std::string::npos ? keys[0] : unescaped(both.substr(comma + 1));
    }
  }
  if (echo && at == argc) return rawEcho();
  if (argc - at < (echo ? 1 : 2)) {
    std::fprintf(stderr,
                 "use: key_answer [--frame TEXT] [--keys A,B] <folder> <program> [argument...] "
                 "[-- NAME=value...]\n       key_answer --echo <folder> (the reference)\n");
    return 2;
  }
  const char* folder = argv[at++];
  std::vector<char*> command;
  std::vector<char*> variables;
  if (echo) command.push_back(argv[0]), command.push_back(const_cast<char*>("--echo"));
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) command.push_back(argv[at]);
  for (++at; at < argc; ++at) variables.push_back(argv[at]);
  command.push_back(nullptr);
  // The program is run from within the folder.
  char* program = realpath(command[0], nullptr);
  if (program == nullptr) {
    std::fprintf(stderr, "key_answer: no program %s\n", command[0]);
    return 2;
  }
  command[0] = program;
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  for (char* variable : variables) putenv(variable);

  const winsize size{25, 80, 0, 0};
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return 1;
  if (child == 0) {
    if (chdir(folder) != 0) _exit(127);
    execv(command[0], command.data());
    _exit(127);
  }
  std::string seen;
  bool answered = false;
  if (!readUntil(terminal, seen, frame, Clock::now() + std::chrono::seconds(5), answered)) {
    std::fprintf(stderr, "key_answer: no first frame\n");
    kill(child, SIGKILL);
    return 1;
  }
  drain(terminal, 500);
  std::vector<double> answers;
  for (int n = 0; n < 30; ++n) {
    const double micros = answerTo(terminal, keys[n % 2]);
    if (micros >= 0) answers.push_back(micros);
    drain(terminal, gap);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  if (answers.empty()) return 1;
  std::vector<double> sorted = answers;
  std::sort(sorted.begin(), sorted.end());
  std::printf("answer %7.3f ms median (fastest %7.3f, slowest %7.3f) of %zu keys\n",
              sorted[sorted.size() / 2] / 1000, sorted.front() / 1000, sorted.back() / 1000,
              sorted.size());
  return 0;
}
