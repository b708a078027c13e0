#include "game_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tarn {

// The folder itself is locked, not a file in it: there is nothing to make, to plant a link
// under or to leave behind. Close-on-exec: the programs the launcher runs never hold it.
GameFolderLock::GameFolderLock(const std::filesystem::path& folder)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) return;
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldByAnother;
  }
}

GameFolderLock::~GameFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace tarn
