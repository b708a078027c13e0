/*
 * Plants file names that a careless reader would hang on, overrun or fail to resolve, and gives
 * the refusal expected for each. A table ties every kind to its test name and refusal, while
 * `plantHostile` has a switch of its own, so a new kind needs an entry in both.
 */
#include "hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace tarn::test {

namespace fs = std::filesystem;

namespace {

struct HostileText {
  HostileKind kind;
  const char* name;
  const char* refusal;  // what openRegularFile says of it
};

constexpr HostileText hostileTexts[] = {
    {HostileKind::Fifo, "fifo", "is a pipe, not a file"},
    {HostileKind::LinkToZero, "link_to_zero", "is a device, not a file"},
    {HostileKind::LinkToFolder, "link_to_folder", "is a folder, not a file"},
    {HostileKind::Device, "device", "is a device, not a file"},
    {HostileKind::Sparse8GB, "sparse_8GB", "is too large"},
    {HostileKind::LinkLoop, "link_loop", "is a loop of links"},
};

const HostileText& textOf(HostileKind kind) {
  for (const HostileText& text : hostileTexts) {
    if (text.kind == kind) return text;
  }
  // Reached only by a kind that has no row in the table.
  throw std::logic_error("a kind without its texts");
}

}  // namespace

std::string hostileName(HostileKind kind) {
  return textOf(kind).name;
}

std::string hostileRefusal(HostileKind kind) {
  return textOf(kind).refusal;
}

namespace {

void makeSparseFile(const std::string& path, off_t size) {
  // O_EXCL makes an existing name fail, even a dangling link, so nothing is overwritten.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // Growing the file with ftruncate leaves a hole, so the size costs almost no disk space.
  const bool made = fd >= 0 && ftruncate(fd, size) == 0;
  if (fd >= 0) close(fd);
  if (!made) throw std::runtime_error("cannot make the sparse file " + path);
}

}  // namespace

void plantHostile(HostileKind kind, const std::string& path) {
  switch (kind) {
    case HostileKind::Fifo:
      if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make " + path);
      return;
    case HostileKind::LinkToZero:
      fs::create_symlink("/dev/zero", path);
      return;
    case HostileKind::LinkToFolder:
      fs::create_directory_symlink(fs::temp_directory_path(), path);
      return;
    case HostileKind::Device:
      // No device can be made without privilege; /dev/null is one through a link.
      fs::create_symlink("/dev/null", path);
      return;
    case HostileKind::Sparse8GB:
      // The shift is done in off_t because it would overflow an int: 8 << 30 is 8589934592 bytes.
      makeSparseFile(path, off_t{8} << 30);
      return;
    case HostileKind::LinkLoop:
      // A relative target is looked up in the link's own folder, so the bare file name leads back
      // to the link itself.
      fs::create_symlink(fs::path(path).filename(), path);
      return;
  }
}

}  // namespace tarn::test
