// Processes for tests that make faults: a child on a pipe that can be killed at any moment, and
// steps run where a small file system can be mounted without privilege.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tarn::test {

// A program started with its stdout on a pipe; killed and waited for when the object goes.
class ChildOnPipe {
 public:
  ChildOnPipe(const std::string& program, const std::vector<std::string>& args);
  ~ChildOnPipe();
  ChildOnPipe(const ChildOnPipe&) = delete;
  ChildOnPipe& operator=(const ChildOnPipe&) = delete;
  // Blocks until the child has written "ready\n".
  bool ready();
  // The status as waitpid gives it.
  int waitFor();
  void kill9();

 private:
  pid_t pid_ = 0;
  int output_ = -1;
};

// Runs the steps in a child process that has a mount namespace of its own (inside a user
// namespace, so that no privilege is needed), where it can mount a small file system. Returns
// the steps' exit status, or -1 when the system offers no such namespaces.
int withOwnMounts(const std::function<int()>& steps);

// In such a child: mounts a tmpfs of 512 KB on the folder; false when it cannot.
bool mountSmallDisk(const std::string& folder);
// Fills the file system the folder is on; false when the filler cannot be closed.
bool fillDisk(const std::string& folder);

}  // namespace tarn::test
