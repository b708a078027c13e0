// Reading a program's output from the pty it runs in, as a terminal would: the benchmarks that
// time a start or a key's answer share it.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// The terminal's answer to "where is the cursor?", which the game asks at start (and waits for a
// little while), as a terminal that draws its box line one cell wide gives it.
inline void answerCursorQuestion(int terminal, const std::string& seen, bool& answered) {
  if (answered || seen.find("\x1b[6n") == std::string::npos) return;
  answered = write(terminal, "\x1b[2;2R", 6) == 6;
}

// Reads what the program writes until the text has come, answering as a terminal does; false at
// the deadline.
inline bool readUntil(int terminal, std::string& seen, const std::string& text,
                      Clock::time_point limit, bool& answered) {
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

}  // namespace bench
