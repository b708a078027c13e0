#include "game_folder.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sstream>

#include "printable_path.h"
#include "shipped_list.h"
#include "world/file_reading.h"
#include "world/file_writing.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// Far past any shipped board, help text or settings file.
constexpr off_t largestShippedFile = off_t{16} << 20;

std::optional<std::string> readShipped(const fs::path& path, FileRefusal* refusal = nullptr) {
  return readRegularFile(path.string(), largestShippedFile, refusal);
}

std::vector<std::string> shippedPatterns() {
  std::istringstream words(TARNWICK_SHIPPED_PATTERNS);
  std::vector<std::string> patterns;
  for (std::string word; words >> word;) patterns.push_back(word);
  return patterns;
}

// The shipped data's files by name, in order; what is no file of the data is left to the reader.
std::vector<std::string> shippedNames(const fs::path& shipped) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(shipped, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isShippedName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Missing, or a link that leads nowhere: either way the shipped copy takes the name.
bool isMissing(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

class FolderPreparation {
 public:
  FolderPreparation(const fs::path& shipped, const fs::path& folder)
      : shipped_(shipped), folder_(folder) {}

  std::vector<std::string> run() {
    removeAbandonedScratchFiles(folder_.string());
    recorded_ = readRecorded();
    for (const std::string& name : shippedNames(shipped_)) settle(name);
    writeList();
    return notes_;
  }

 private:
  ShippedList readRecorded() {
    const fs::path path = folder_ / shippedListName;
    if (isMissing(path)) return {};
    FileRefusal refusal;
    std::optional<std::string> text = readShipped(path, &refusal);
    std::string why = refusal.why;
    std::optional<ShippedList> list;
    if (text) list = parseShippedList(*text, why);
    if (list) {
      recordedText_ = *text;
      return *list;
    }
    const std::string problem = text ? "cannot be read (" + why + ")" : why;
    notes_.push_back(printablePath(path) + " " + problem +
                     "; the game folder's files are kept as they are");
    return {};
  }

  std::optional<std::string> recordedFor(const std::string& name) const {
    const auto found = recorded_.find(name);
    if (found == recorded_.end()) return std::nullopt;
    return found->second;
  }

  // A file the player never changed: the one the recorded checksum was taken of, or, with no
  // checksum recorded (a first run cut short before .shipped was written), the shipped file.
  bool isUnchanged(const fs::path& target, const std::optional<std::string>& recorded,
                   const std::string& shipped) const {
    const std::optional<std::string> content = readShipped(target);
    if (!content) return false;
    return recorded ? matchesChecksum(*recorded, *content) : *content == shipped;
  }

  void settle(const std::string& name) {
    FileRefusal refusal;
    const std::optional<std::string> content = readShipped(shipped_ / name, &refusal);
    const std::optional<std::string> recorded = recordedFor(name);
    if (recorded) list_[name] = *recorded;
    if (!content) {
      notes_.push_back(printablePath(shipped_ / name) + " " + refusal.why + "; it is not copied");
      return;
    }
    const fs::path target = folder_ / name;
    const bool missing = isMissing(target);
    // The player's own version: kept, and treated as theirs from now on.
    if (!missing && !isUnchanged(target, recorded, *content)) return;
    const bool upToDate = !missing && (!recorded || matchesChecksum(*recorded, *content));
    if (upToDate || copy(name, *content)) list_[name] = checksumOf(*content);
  }

  bool copy(const std::string& name, const std::string& content) {
    WriteRefusal refusal;
    if (writeFileAtomically((folder_ / name).string(), content, WrittenFile::Own, &refusal)) {
      return true;
    }
    notes_.push_back("cannot copy " + printablePath(name) + " into " + printablePath(folder_) +
                     ": " + refusal.why);
    return false;
  }

  // Written only when it changes: a run with nothing to do writes nothing.
  void writeList() {
    const std::string text = shippedListText(list_);
    if (recordedText_ && *recordedText_ == text) return;
    const fs::path list = folder_ / shippedListName;
    WriteRefusal refusal;
    if (!writeFileAtomically(list.string(), text, WrittenFile::Own, &refusal)) {
      notes_.push_back("cannot write " + printablePath(list) + ": " + refusal.why);
    }
  }

  fs::path shipped_;
  fs::path folder_;
  std::vector<std::string> notes_;
  ShippedList recorded_;
  std::optional<std::string> recordedText_;  // .shipped as it was read
  ShippedList list_;
};

}  // namespace

bool isShippedName(const std::string& name) {
  static const std::vector<std::string> patterns = shippedPatterns();
  return std::any_of(patterns.begin(), patterns.end(), [&name](const std::string& pattern) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
  });
}

std::vector<std::string> prepareGameFolder(const fs::path& shipped, const fs::path& folder) {
  return FolderPreparation(shipped, folder).run();
}

}  // namespace tarn
