#include "file_writing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace tarn {

namespace {

namespace fs = std::filesystem;

// ".tarnwick-save-<process id>-<random>.tmp": the process id tells whether the writer still
// runs; the random part that no one else can know the name in advance and plant something there.
constexpr std::string_view scratchPrefix = ".tarnwick-save-";
constexpr std::string_view scratchSuffix = ".tmp";

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string randomPart() {
  static std::random_device device;
  const uint64_t value = (static_cast<uint64_t>(device()) << 32) | device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string scratchName() {
  return std::string(scratchPrefix) + std::to_string(getpid()) + "-" + randomPart() +
         std::string(scratchSuffix);
}

// The process that wrote a scratch file, or 0 for a file of any other name.
pid_t scratchOwner(const std::string& name) {
  if (!name.starts_with(scratchPrefix) || !name.ends_with(scratchSuffix)) return 0;
  std::string middle =
      name.substr(scratchPrefix.size(), name.size() - scratchPrefix.size() - scratchSuffix.size());
  const size_t dash = middle.find('-');
  if (dash != std::string::npos) {
    if (middle.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos) return 0;
    middle.resize(dash);
  }
  if (middle.empty() || middle.size() > 9 ||
      middle.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(middle));
}

bool processEnded(pid_t owner) {
  return kill(owner, 0) != 0 && errno == ESRCH;
}

void removeAbandonedScratchFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const pid_t owner = scratchOwner(it->path().filename().string());
    std::error_code ignored;
    if (owner > 0 && owner != getpid() && processEnded(owner)) fs::remove(it->path(), ignored);
  }
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// O_EXCL with O_NOFOLLOW: whatever already stands under the name, a link above all, makes the
// open fail rather than be written through; a fresh random name is then tried.
int createScratch(const std::string& folder, std::string& scratch) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    scratch = folder + scratchName();
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view content) {
  if (path.empty()) return false;  // no file at all: nothing is made, not even a scratch file
  const std::string folder = folderOf(path);
  removeAbandonedScratchFiles(folder);
  std::string scratch;
  const int fd = createScratch(folder, scratch);
  if (fd < 0) return false;
  bool ok = writeAll(fd, content) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(scratch.c_str(), path.c_str()) == 0;
  if (!ok) unlink(scratch.c_str());
  return ok;
}

}  // namespace tarn
