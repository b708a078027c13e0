// The launcher's reads and writes in a folder it does not own: a file is opened without blocking
// and read only when it is a regular file of a bounded size, and a file is replaced by renaming
// a complete copy over it, never written in place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tarn {

// Far past any shipped board, help text or settings file.
inline constexpr std::size_t largestShippedFile = std::size_t{16} << 20;

// The file's bytes, or nothing with the reason in `why`: missing, not a regular file (a FIFO, a
// device, a folder), larger than `limit`, or unreadable. Never blocks on what the name leads to.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t limit,
                                           std::string& why);

// Writes `content` as `name` in `folder`: into a scratch file of a random name there, made
// afresh (never through a link) and flushed to the disk, then renamed over the name. The name
// holds the old file or the whole new one at every moment, and a link under the name is
// replaced, not written through. Returns false with the reason in `why`.
bool replaceFile(const std::filesystem::path& folder, const std::string& name,
                 const std::string& content, std::string& why);

// Removes the scratch files of earlier runs that were killed before their rename.
void removeAbandonedScratchFiles(const std::filesystem::path& folder);

// The path as one line may show it: control characters become '?'.
std::string printablePath(const std::filesystem::path& path);

}  // namespace tarn
