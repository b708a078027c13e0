// Every file the programs read is opened here: without blocking (a FIFO or a device never holds
// the program), looked at on the opened descriptor (so nothing can be swapped in between), and
// refused unless it is a regular file no larger than its kind can be.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tarn {

// The largest file of each kind that is read at all. Far above anything the programs write or
// ship (a board of ten full scripts is under 400 KB, help.dat under 20 KB, a console font under
// 20 KB), so that only a file that cannot be what it claims is refused.
constexpr off_t largestBoardFile = 4 << 20;
constexpr off_t largestConfigFile = 64 << 10;
constexpr off_t largestHelpFile = 4 << 20;
constexpr off_t largestFontFile = 256 << 10;
// A recording grows by a line of some 20 bytes a key: a game of millions of keys.
constexpr off_t largestRecordingFile = off_t{64} << 20;

// An opened regular file, closed with the object.
class ReadableFile {
 public:
  ReadableFile() = default;
  explicit ReadableFile(int descriptor) : descriptor_(descriptor) {}
  ~ReadableFile();
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&& other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  // Up to size bytes; 0 at the end of the file, -1 when it cannot be read further.
  ssize_t read(char* into, size_t size);
  void close();

 private:
  int descriptor_ = -1;
};

// Why a file was not opened, as the end of a line "<name> <why>" (empty once it is open), and
// which kind of reason that is, for readers that word their own lines.
struct FileRefusal {
  enum class Reason { None, Missing, CannotOpen, NotRegular, TooLarge, CannotRead };
  std::string why;
  Reason reason = Reason::None;
};
// The reason for a file that is not there, which most callers take as no fault at all.
inline const std::string missingFile = "is missing";
inline const std::string tooLargeFile = "is too large";

// Whether a link under the name leads to the file, or is refused as no file at all (the name
// is looked at again once the file is open, so a link swapped in meanwhile is found).
enum class Links { Followed, Refused };

// The file at path, or a closed file with the reason in `refusal`: one that is missing, cannot
// be opened, is not a regular file (a folder, a FIFO, a device, a socket, a link loop) or is
// larger than `largest`.
ReadableFile openRegularFile(const std::string& path, off_t largest, FileRefusal* refusal = nullptr,
                             Links links = Links::Followed);

// The whole of such a file, or nullopt with the reason.
std::optional<std::string> readRegularFile(const std::string& path, off_t largest,
                                           FileRefusal* refusal = nullptr,
                                           Links links = Links::Followed);

// Whether the opened file is the one the path names now (the same device and inode).
bool isSameFile(const ReadableFile& file, const std::string& path);

}  // namespace tarn
