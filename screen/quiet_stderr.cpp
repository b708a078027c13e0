/*
 * Points stderr at /dev/null from constructor to destructor, keeping a duplicate to put back;
 * without a duplicate, stderr stays as it is.
 */
#include "quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tarn {

QuietStderr::QuietStderr(When when) {
  if (when == When::OnATerminal && !isatty(STDERR_FILENO)) return;
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) return;
  // Text already buffered still belongs to the old stderr.
  std::fflush(stderr);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0) dup2(devNull, STDERR_FILENO);
  close(devNull);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace tarn
