#include "file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tarn {

namespace {

std::string openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return missingFile;
    case ELOOP:
      return "is a loop of links";
    case EACCES:
    case EPERM:
      return "may not be read";
    default:
      return std::string("cannot be opened (") + std::strerror(error) + ")";
  }
}

std::string kindRefusal(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a regular file";
}

// Groups the error codes as openFailure does, so that reason and wording agree; a new case belongs
// in both. ENOTDIR counts as missing because part of the path is not a folder.
FileRefusal::Reason openReason(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileRefusal::Reason::Missing;
  return error == ELOOP ? FileRefusal::Reason::NotRegular : FileRefusal::Reason::CannotOpen;
}

bool isSameInode(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The name, not followed, is the very file that was opened: no link stands there.
bool isNamedItself(const struct stat& opened, const std::string& path) {
  struct stat named {};
  return lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) && isSameInode(opened, named);
}

ReadableFile refuse(FileRefusal* refusal, FileRefusal::Reason reason, std::string why) {
  if (refusal != nullptr) *refusal = FileRefusal{std::move(why), reason};
  return ReadableFile();
}

}  // namespace

ReadableFile::~ReadableFile() {
  close();
}

// The source is left at -1, so its destructor closes nothing and the descriptor has one owner.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose it.
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

ssize_t ReadableFile::read(char* into, size_t size) {
  if (descriptor_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(descriptor_, into, size);
    // A signal can interrupt a read before any byte arrives; only that case is tried again. The
    // result may be shorter than asked for, and 0 means the end of the file.
    if (got >= 0 || errno != EINTR) return got;
  }
}

void ReadableFile::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  // Makes a second close harmless: the system may have given the old number to another file by
  // then.
  descriptor_ = -1;
}

// O_NONBLOCK: opening a FIFO then returns at once, and a device that would wait for a carrier or
// a tape does not. O_NOCTTY: a terminal named as a file never becomes the program's own.
ReadableFile openRegularFile(const std::string& path, off_t largest, FileRefusal* refusal,
                             Links links) {
  ReadableFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.isOpen()) return refuse(refusal, openReason(errno), openFailure(errno));
  struct stat status {};
  if (fstat(file.descriptor(), &status) != 0) {
    return refuse(refusal, FileRefusal::Reason::CannotOpen, openFailure(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    return refuse(refusal, FileRefusal::Reason::NotRegular, kindRefusal(status.st_mode));
  }
  // By its size alone: a sparse file of gigabytes takes no disk, but reading it would take long.
  if (status.st_size > largest) return refuse(refusal, FileRefusal::Reason::TooLarge, tooLargeFile);
  if (links == Links::Refused && !isNamedItself(status, path)) {
    return refuse(refusal, FileRefusal::Reason::NotRegular, "is a link, not a file");
  }
  if (refusal != nullptr) *refusal = FileRefusal{};
  return file;
}

std::optional<std::string> readRegularFile(const std::string& path, off_t largest,
                                           FileRefusal* refusal, Links links) {
  ReadableFile file = openRegularFile(path, largest, refusal, links);
  if (!file.isOpen()) return std::nullopt;
  std::string bytes;
  // One byte past the limit: a file that grew since it was looked at is still refused.
  const size_t limit = static_cast<size_t>(largest) + 1;
  bytes.resize(limit);
  size_t filled = 0;
  while (filled < limit) {
    const ssize_t got = file.read(bytes.data() + filled, limit - filled);
    if (got < 0) {
      refuse(refusal, FileRefusal::Reason::CannotRead, "cannot be read");
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled == limit) {
    refuse(refusal, FileRefusal::Reason::TooLarge, tooLargeFile);
    return std::nullopt;
  }
  bytes.resize(filled);
  return bytes;
}

bool isSameFile(const ReadableFile& file, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return file.isOpen() && fstat(file.descriptor(), &opened) == 0 &&
         stat(path.c_str(), &named) == 0 && isSameInode(opened, named);
}

}  // namespace tarn
