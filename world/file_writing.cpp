#include "file_writing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

namespace tarn {

namespace {

namespace fs = std::filesystem;

// ".tarnwick-save-<process id>-<random>.tmp": the process id tells whether the writer still
// runs; the random part that no one else can know the name in advance and plant something there.
constexpr std::string_view scratchPrefix = ".tarnwick-save-";
// The launcher named its scratch files so before; game folders may still hold them.
constexpr std::string_view earlierScratchPrefix = ".tarnwick-play-";
constexpr std::string_view scratchSuffix = ".tmp";
// A scratch copy of a board, which the game opens by a board's name.
constexpr std::string_view boardScratchSuffix = ".tbk";

const std::string readOnlyReason = "the file is read-only";

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The folder as the start of the names in it, "./" for the current one.
std::string folderPrefix(const std::string& folder) {
  if (folder.empty()) return "./";
  return folder.ends_with('/') ? folder : folder + "/";
}

std::string randomPart() {
  static std::random_device device;
  const uint64_t value = (static_cast<uint64_t>(device()) << 32) | device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string scratchName(std::string_view ending = scratchSuffix) {
  return std::string(scratchPrefix) + std::to_string(getpid()) + "-" + randomPart() +
         std::string(ending);
}

// The process id in "<pid>" or "<pid>-<hex>", or 0.
pid_t ownerIn(std::string middle) {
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

// The process that wrote a scratch file or folder, or 0 for a file of any other name.
pid_t scratchOwner(const std::string& name) {
  for (const std::string_view ending : {scratchSuffix, boardScratchSuffix}) {
    if (!name.ends_with(ending)) continue;
    for (const std::string_view prefix : {scratchPrefix, earlierScratchPrefix}) {
      if (name.starts_with(prefix)) {
        return ownerIn(name.substr(prefix.size(), name.size() - prefix.size() - ending.size()));
      }
    }
  }
  return 0;
}

bool processEnded(pid_t owner) {
  return kill(owner, 0) != 0 && errno == ESRCH;
}

bool refuse(WriteRefusal* refusal, WriteRefusal::Reason reason, std::string why) {
  if (refusal != nullptr) *refusal = WriteRefusal{std::move(why), reason};
  return false;
}

bool refuseWithError(WriteRefusal* refusal, int error) {
  return refuse(refusal, WriteRefusal::Reason::CannotWrite, std::strerror(error));
}

// What a write replaces: the name that is renamed over, and the file standing there, if any.
struct Destination {
  std::string path;
  std::optional<struct stat> old;
};

// The file a link leads to, when it is a regular file.
std::optional<Destination> linkTarget(const std::string& path, WriteRefusal* refusal) {
  char real[PATH_MAX];
  struct stat status {};
  if (realpath(path.c_str(), real) == nullptr || stat(real, &status) != 0) {
    refuseWithError(refusal, errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    refuse(refusal, WriteRefusal::Reason::CannotWrite, "it leads to what is no file");
    return std::nullopt;
  }
  return Destination{real, status};
}

std::optional<Destination> destinationOf(const std::string& path, WrittenFile whose,
                                         WriteRefusal* refusal) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return Destination{path, std::nullopt};
  if (S_ISLNK(status.st_mode) && whose == WrittenFile::Chosen) return linkTarget(path, refusal);
  if (!S_ISREG(status.st_mode)) return Destination{path, std::nullopt};
  return Destination{path, status};
}

// A file without any write permission was made read-only on purpose, whoever asks.
bool mayReplace(const Destination& destination) {
  if ((destination.old->st_mode & 0222) == 0) return false;
  return access(destination.path.c_str(), W_OK) == 0 || (errno != EACCES && errno != EPERM);
}

void removeScratch(const fs::path& path) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::directory) {
    fs::remove_all(path, ec);
  } else {
    fs::remove(path, ec);
  }
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// O_EXCL with O_NOFOLLOW: whatever already stands under the name, a link above all, makes the
// open fail rather than be written through; a fresh random name is then tried.
int createScratch(const std::string& folder, std::string& scratch, mode_t mode,
                  std::string_view ending = scratchSuffix) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    scratch = folder + scratchName(ending);
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The old file's owner, group and mode. A group that cannot be kept takes its permissions with
// it, so that the user's own group never gains what another group had.
bool takeOldAttributes(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 0777;
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  return fchmod(fd, mode) == 0;
}

// The rename itself is made durable too; a folder that cannot be synced (some file systems
// refuse) still holds the whole file under one name or the other.
void syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Into the scratch file: the content, then the old file's attributes, then the disk.
bool fillScratch(int fd, std::string_view content, const Destination& destination) {
  return writeAll(fd, content) && (!destination.old || takeOldAttributes(fd, *destination.old)) &&
         fsync(fd) == 0;
}

bool replaceWithScratch(const Destination& destination, std::string_view content,
                        WriteRefusal* refusal) {
  const std::string folder = folderOf(destination.path);
  removeAbandonedScratchFiles(folder);
  std::string scratch;
  // A replaced file's scratch is private until it has the old file's owners and mode; a new
  // file's has its final mode from the start.
  const int fd = createScratch(folder, scratch, destination.old ? 0600 : 0666);
  if (fd < 0) return refuseWithError(refusal, errno);
  bool ok = fillScratch(fd, content, destination);
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(scratch.c_str(), destination.path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(scratch.c_str());
    return refuseWithError(refusal, error);
  }
  syncFolder(folder);
  return true;
}

}  // namespace

ScratchFile::ScratchFile(const std::string& folder, std::string_view content,
                         std::string_view ending) {
  const std::string within = folderPrefix(folder);
  removeAbandonedScratchFiles(within);
  const int fd = createScratch(within, path_, 0666, ending);
  if (fd < 0) {
    path_.clear();
    return;
  }
  const bool filled = fillScratch(fd, content, Destination{});
  written_ = close(fd) == 0 && filled;
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

// link() makes the name or fails because something stands there, dangling links too. A file
// system without hard links (the browser's) takes the name by creating it alone instead, and
// the scratch file is renamed over that.
ScratchFile::Naming ScratchFile::nameAsNew(const std::string& path) {
  if (!written_ || path_.empty()) return Naming::Failed;
  if (link(path_.c_str(), path.c_str()) == 0) {
    syncFolder(folderOf(path));
    return Naming::Named;
  }
  if (errno == EEXIST) return Naming::NameTaken;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Naming::NameTaken : Naming::Failed;
  close(fd);
  if (std::rename(path_.c_str(), path.c_str()) != 0) {
    unlink(path.c_str());
    return Naming::Failed;
  }
  path_.clear();
  syncFolder(folderOf(path));
  return Naming::Named;
}

void removeAbandonedScratchFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const pid_t owner = scratchOwner(it->path().filename().string());
    if (owner > 0 && owner != getpid() && processEnded(owner)) removeScratch(it->path());
  }
}

bool writeFileAtomically(const std::string& path, std::string_view content, WrittenFile whose,
                         WriteRefusal* refusal) {
  if (refusal != nullptr) *refusal = WriteRefusal{};
  // No file at all: nothing is made, not even a scratch file.
  if (path.empty()) return refuse(refusal, WriteRefusal::Reason::CannotWrite, "it has no name");
  const std::optional<Destination> destination = destinationOf(path, whose, refusal);
  if (!destination) return false;
  if (destination->old && !mayReplace(*destination)) {
    return refuse(refusal, WriteRefusal::Reason::ReadOnly, readOnlyReason);
  }
  return replaceWithScratch(*destination, content, refusal);
}

std::string makeScratchFolder(const std::string& folder, WriteRefusal* refusal) {
  if (refusal != nullptr) *refusal = WriteRefusal{};
  const std::string within = folderPrefix(folder);
  removeAbandonedScratchFiles(within);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string scratch = within + scratchName();
    if (mkdir(scratch.c_str(), 0777) == 0) return scratch;
    if (errno != EEXIST) break;
  }
  refuseWithError(refusal, errno);
  return "";
}

}  // namespace tarn
