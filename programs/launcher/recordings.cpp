/*
 * Moves a finished game's scratch recording to the front of the kept ones, and must run only once
 * the game has stopped writing it.
 */
#include "recordings.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>

namespace tarn {

namespace fs = std::filesystem;

namespace {

// Renames replace what they move onto, links included, never writing through them.
void moveOnto(const fs::path& from, const fs::path& to) {
  std::error_code ignored;
  fs::rename(from, to, ignored);
}

// An empty file or a link is no recording; keepNewRecording removes it and leaves the kept ones in
// place.
bool isRecording(const fs::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

}  // namespace

void keepNewRecording(const fs::path& folder) {
  const fs::path scratch = folder / recordingScratch;
  if (!isRecording(scratch)) {
    std::error_code ignored;
    fs::remove(scratch, ignored);
    return;
  }
  // Goes from the oldest end: last-1 onto last-2, then last onto last-1. The other way round,
  // last.rec would overwrite last-1.rec before that had moved.
  for (size_t i = std::size(recordingFiles) - 1; i > 0; --i) {
    if (fs::exists(fs::symlink_status(folder / recordingFiles[i - 1]))) {
      moveOnto(folder / recordingFiles[i - 1], folder / recordingFiles[i]);
    }
  }
  moveOnto(scratch, folder / recordingFiles[0]);
}

}  // namespace tarn
