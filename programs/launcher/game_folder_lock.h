// The lock a launcher holds on its game folder while its games run there, so that a second
// launcher on the same folder (another terminal, a window) knows, and its game does not keep
// its save over the first one's.
#pragma once

#include <filesystem>

namespace tarn {

class GameFolderLock {
 public:
  enum class State { Held, HeldByAnother, NotAvailable };

  // Taken at once or not at all: a launcher never waits for another's game to end (only a fifth
  // of a second for a launcher that is ending). The system drops the lock with the launcher,
  // however it ends.
  explicit GameFolderLock(const std::filesystem::path& folder);
  ~GameFolderLock();
  GameFolderLock(const GameFolderLock&) = delete;
  GameFolderLock& operator=(const GameFolderLock&) = delete;

  // NotAvailable: the folder cannot be locked (a file system without locks); the game then runs
  // as it would without a lock.
  State state() const { return state_; }

 private:
  int descriptor_ = -1;
  State state_ = State::NotAvailable;
};

}  // namespace tarn
