#include "game_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace tarn {

// The folder itself is locked, not a file in it: there is nothing to make, to plant a link
// under or to leave behind. Close-on-exec: the programs the launcher runs never hold it.
//
// A launcher that has just ended can hold it a moment longer: a program it was starting when it
// died has a copy of the descriptor until its exec closes it. So a lock held by another is
// asked for again for a short while before the folder counts as in use.
GameFolderLock::GameFolderLock(const std::filesystem::path& folder)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) return;
  constexpr int tries = 20;
  constexpr timespec pause{0, 10'000'000};
  for (int attempt = 1; attempt <= tries; ++attempt) {
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
      state_ = State::Held;
      return;
    }
    if (errno != EWOULDBLOCK) return;
    state_ = State::HeldByAnother;
    if (attempt < tries) nanosleep(&pause, nullptr);
  }
}

GameFolderLock::~GameFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace tarn
