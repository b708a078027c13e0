/*
 * Makes the processes that fault tests run: a spawned program whose stdout feeds a pipe, and a
 * forked child in fresh user and mount namespaces. A `ChildOnPipe` holds the pid until `waitFor`
 * reaps it, and the destructor kills and reaps a child still held. `mountSmallDisk` and `fillDisk`
 * are for the steps given to `withOwnMounts`.
 */
#include "fault_processes.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "test_support.h"

extern char** environ;

namespace tarn::test {

ChildOnPipe::ChildOnPipe(const std::string& program, const std::vector<std::string>& args) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends close on exec, but the copy made on stdout does not, so it is the child's only
  // hold on the pipe.
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent kept this write end, a read after the child's death would block instead of
  // seeing end of file.
  close(ends[1]);
  output_ = ends[0];
  if (failed != 0) throw std::runtime_error("cannot start " + program);
}

ChildOnPipe::~ChildOnPipe() {
  if (pid_ > 0) {
    kill9();
    waitFor();
  }
  close(output_);
}

bool ChildOnPipe::ready() {
  char line[6];
  return read(output_, line, sizeof line) == static_cast<ssize_t>(sizeof line);
}

int ChildOnPipe::waitFor() {
  int status = 0;
  waitpid(pid_, &status, 0);
  // Zero tells the destructor that nothing is left to kill; a kill of pid 0 would signal the
  // caller's whole process group.
  pid_ = 0;
  return status;
}

void ChildOnPipe::kill9() {
  kill(pid_, SIGKILL);
}

int withOwnMounts(const std::function<int()>& steps) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    // The kernel refuses an unprivileged gid_map until setgroups is denied, so this write comes
    // first.
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    _exit(steps());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Steps that themselves return 77 are also reported as -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return -1;
  return WEXITSTATUS(status);
}

bool mountSmallDisk(const std::string& folder) {
  return mount("tarnwick", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
}

bool fillDisk(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  return close(fd) == 0;
}

}  // namespace tarn::test
