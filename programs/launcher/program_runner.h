// Runs the game and the editor as the launcher's children, started directly (never through a
// shell), and waits for each without using the processor.
#pragma once

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

// From its making to the launcher's end, the closing signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP)
// wait for the launcher instead of ending it, so that it never gives the terminal back while a
// program still runs on it. They are not passed on: the program gets its own from the terminal
// (Ctrl-C, a closed terminal) or from whoever signals the process group, and a second copy
// would end it at once, before it has saved what it keeps. One that came asks the launcher to
// start no further program.
class ProgramRunner {
 public:
  // `who` starts the line said when a program cannot be started.
  explicit ProgramRunner(std::string who = "tarnwick-play");
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // The program's exit status, 128 plus the number of the signal that ended it, or 126 or 127
  // (with one line on stderr) when it cannot be started.
  int run(const std::filesystem::path& program, const std::vector<std::string>& arguments);

  // The number of a closing signal that came since the runner was made, or 0.
  int closeRequested();

 private:
  int waitFor(pid_t child);

  std::string who_;
  int closeSignal_ = 0;
  sigset_t closing_;
  sigset_t waited_;   // the closing signals and SIGCHLD
  sigset_t started_;  // the mask the launcher started with, which the programs get
};

}  // namespace tarn
