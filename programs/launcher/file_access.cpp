/*
 * Reads and replaces whole files through POSIX descriptors, giving the reason for a failure as
 * text in why. readRegularFile checks the opened descriptor and then reads it with readAll;
 * replaceFile makes a scratch file, writes, flushes and closes it, and renames it only if each
 * step worked. The process id that randomScratchName puts in a name is what scratchWriter reads
 * back, so that removeAbandonedScratchFiles can tell leftovers from work in progress.
 */
#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace tarn {

namespace fs = std::filesystem;

namespace {

// A scratch file is named for the process that writes it, so that a later run can tell the
// leftovers of a killed run from the file another launcher is writing right now.
constexpr std::string_view scratchPrefix = ".tarnwick-play-";
constexpr std::string_view scratchSuffix = ".tmp";

std::string randomScratchName() {
  std::random_device entropy;
  const uint64_t word = (uint64_t{entropy()} << 32) ^ entropy();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(word));
  return std::string(scratchPrefix) + std::to_string(getpid()) + '-' + hex +
         std::string(scratchSuffix);
}

// The process id in a scratch file's name, or 0 for any other name.
pid_t scratchWriter(const std::string& name) {
  if (!name.starts_with(scratchPrefix) || !name.ends_with(scratchSuffix)) return 0;
  const std::string rest = name.substr(scratchPrefix.size());
  const size_t digits = rest.find_first_not_of("0123456789");
  // At most nine digits, so the number fits a 32-bit pid_t; npos is above nine too and is caught
  // before rest is indexed. A rest that begins "412-" gives 412.
  if (digits == 0 || digits > 9 || digits == std::string::npos || rest[digits] != '-') return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, digits)));
}

bool processEnded(pid_t process) {
  // Signal 0 sends nothing and only asks whether the process exists. A failure with EPERM means
  // that it does, under another user, so only ESRCH counts as ended.
  return kill(process, 0) != 0 && errno == ESRCH;
}

std::string reasonOf(int error) {
  return std::strerror(error);
}

bool readAll(int fd, std::size_t limit, std::string& content, std::string& why) {
  char block[65536];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = reasonOf(errno);
      return false;
    }
    if (got == 0) return true;
    // Counted again here because the file can grow after fstat; the test comes before the append,
    // so content never passes the limit.
    if (content.size() + static_cast<size_t>(got) > limit) {
      why = "larger than " + std::to_string(limit >> 20) + " MB";
      return false;
    }
    content.append(block, static_cast<size_t>(got));
  }
}

bool writeAll(int fd, const std::string& content, std::string& why) {
  const char* next = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t written = write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      why = written < 0 ? reasonOf(errno) : "nothing written";
      return false;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// A scratch file made afresh: O_EXCL with O_NOFOLLOW refuses anything already under the name,
// a planted link included, and another random name is tried.
int createScratch(const fs::path& folder, fs::path& scratch, std::string& why) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    scratch = folder / randomScratchName();
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  why = reasonOf(errno);
  return -1;
}

}  // namespace

std::optional<std::string> readRegularFile(const fs::path& path, std::size_t limit,
                                           std::string& why) {
  // O_NONBLOCK lets the open of a FIFO with no writer return at once, so that the type check below
  // can refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = reasonOf(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::string content;
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    why = reasonOf(errno);
  } else if (!S_ISREG(info.st_mode)) {
    why = "not a regular file";
    ok = false;
  } else if (static_cast<uintmax_t>(info.st_size) > limit) {
    why = "larger than " + std::to_string(limit >> 20) + " MB";
    ok = false;
  }
  ok = ok && readAll(fd, limit, content, why);
  close(fd);
  if (!ok) return std::nullopt;
  return content;
}

bool replaceFile(const fs::path& folder, const std::string& name, const std::string& content,
                 std::string& why) {
  fs::path scratch;
  const int fd = createScratch(folder, scratch, why);
  if (fd < 0) return false;
  bool ok = writeAll(fd, content, why);
  // Flushed before the rename, so that a crash does not leave the name on a file whose data never
  // reached the disk.
  if (ok && fsync(fd) != 0) {
    why = reasonOf(errno);
    ok = false;
  }
  // close can report a late write error; a reason found earlier is kept.
  if (close(fd) != 0 && ok) {
    why = reasonOf(errno);
    ok = false;
  }
  if (ok && std::rename(scratch.c_str(), (folder / name).c_str()) != 0) {
    why = reasonOf(errno);
    ok = false;
  }
  if (!ok) unlink(scratch.c_str());
  return ok;
}

void removeAbandonedScratchFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const pid_t writer = scratchWriter(it->path().filename().string());
    // 0 is kept from kill, where it would mean the caller's whole process group.
    if (writer > 0 && writer != getpid() && processEnded(writer)) unlink(it->path().c_str());
  }
}

std::string printablePath(const fs::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would become
    // '?', spoiling UTF-8 names.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

}  // namespace tarn
