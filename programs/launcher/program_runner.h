// Runs the game and the editor as the launcher's children, started directly (never through a
// shell), and waits for each without using the processor.
#pragma once

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

// From its making to the launcher's end, the closing signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP)
// wait for the launcher instead of ending it: one sent to the launcher alone (kill) is passed on
// to the program that runs, and one the terminal sends reaches that program by itself, so it is
// never doubled. The launcher then ends with the program's status, even when a signal comes
// after the program has ended.
class ProgramRunner {
 public:
  ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // The program's exit status, 128 plus the number of the signal that ended it, or 126 or 127
  // (with one line on stderr) when it cannot be started.
  int run(const std::filesystem::path& program, const std::vector<std::string>& arguments);

  // A closing signal that came while no program ran (its number), or 0.
  int closeRequested();

 private:
  int waitFor(pid_t child);

  sigset_t closing_;
  sigset_t waited_;   // the closing signals and SIGCHLD
  sigset_t started_;  // the mask the launcher started with, which the programs get
};

}  // namespace tarn
