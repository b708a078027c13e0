/*
 * Builds scratch file names around the process id, and deletes those whose id belongs to no
 * running process.
 */
#include "scratch_names.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tarn {

namespace fs = std::filesystem;

std::string scratchNameOf(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + std::to_string(getpid()) + std::string(suffix);
}

void removeAbandonedScratch(const fs::path& folder, std::string_view prefix,
                            std::string_view suffix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most nine digits keep the number within a 32-bit process id, and std::stol cannot throw
    // on it.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t owner = static_cast<pid_t>(std::stol(digits));
    std::error_code ignored;
    // Signal 0 is not delivered, kill only tests for the process. A failure other than ESRCH, such
    // as EPERM for another user's process, keeps the file.
    if (owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ignored);
  }
}

}  // namespace tarn
