/*
 * Starts a child and waits for it with the signals blocked, taking them by synchronous calls
 * instead of handlers. The constructor sets up the masks, run spawns and waits, and closeRequested
 * collects what is still pending. The blocked mask outlasts the runner, so a caller that goes on
 * afterwards has to restore its own.
 */
#include "program_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "printable_path.h"

extern char** environ;

namespace tarn {

namespace {

constexpr int closingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

int statusOf(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return WEXITSTATUS(waitStatus);
}

}  // namespace

ProgramRunner::ProgramRunner(std::string who) : who_(std::move(who)) {
  sigemptyset(&closing_);
  for (int signal : closingSignals) sigaddset(&closing_, signal);
  waited_ = closing_;
  sigaddset(&waited_, SIGCHLD);
  // A launcher started with SIGCHLD ignored would never see its programs end.
  struct sigaction children {};
  children.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &children, nullptr);
  // Blocked before a child exists, so the SIGCHLD of one that ends at once stays pending for
  // waitFor.
  sigprocmask(SIG_BLOCK, &waited_, &started_);
}

int ProgramRunner::run(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `words`, which must not change until the spawn is
  // done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A child inherits the signal mask; without this it would start with the closing signals
  // blocked.
  posix_spawnattr_setsigmask(&attributes, &started_);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    std::fprintf(stderr, "%s: cannot start %s: %s\n", who_.c_str(), printablePath(program).c_str(),
                 std::strerror(failed));
    return failed == ENOENT ? 127 : 126;
  }
  return waitFor(child);
}

int ProgramRunner::waitFor(pid_t child) {
  for (;;) {
    const int signal = sigwaitinfo(&waited_, nullptr);
    if (signal == SIGCHLD || (signal < 0 && errno != EINTR)) {
      int waitStatus = 0;
      // A SIGCHLD need not mean that this child has ended, so WNOHANG returns 0 then and the loop
      // waits again. When sigwaitinfo itself fails, waitpid blocks instead.
      const pid_t ended = waitpid(child, &waitStatus, signal < 0 ? 0 : WNOHANG);
      if (ended == child) return statusOf(waitStatus);
      if (ended < 0 && errno != EINTR) return 1;
    } else if (signal > 0) {
      closeSignal_ = signal;
    }
  }
}

int ProgramRunner::closeRequested() {
  const timespec now{0, 0};
  // The zero timeout makes this a poll; with nothing pending, a number noted earlier stays.
  if (const int signal = sigtimedwait(&closing_, nullptr, &now); signal > 0) closeSignal_ = signal;
  return closeSignal_;
}

}  // namespace tarn
