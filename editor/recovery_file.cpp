#include "recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "recovery_record.h"
#include "scratch_names.h"
#include "world/file_reading.h"
#include "world/file_writing.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view scratchPrefix = ".unsaved-";
constexpr std::string_view scratchSuffix = ".tmp";

// A record that cannot be read, or is broken, makes nothing the editor's own: only free names
// are written then.
RecoveryRecord readRecord(const fs::path& folder) {
  const std::optional<std::string> text =
      readRegularFile((folder / recoveryRecordName).string(), 64 << 10);
  std::string why;
  const std::optional<RecoveryRecord> record =
      text ? parseRecoveryRecord(*text, why) : std::nullopt;
  return record ? *record : RecoveryRecord{};
}

// Names whose file is gone, or changed since, are no longer the editor's.
void writeRecord(const fs::path& folder, RecoveryRecord record) {
  for (auto it = record.begin(); it != record.end();) {
    const std::optional<std::string> now =
        readRegularFile((folder / it->first).string(), largestBoardFile);
    it = now && recoveryChecksum(*now) == it->second ? std::next(it) : record.erase(it);
  }
  writeFileAtomically((folder / recoveryRecordName).string(), recoveryRecordText(record));
}

// A plain file (no link) that holds just what the record says the editor wrote there.
bool isOwnRecoveryFile(const fs::path& path, const RecoveryRecord& record) {
  const auto recorded = record.find(path.filename().string());
  std::error_code ec;
  if (recorded == record.end() || !fs::is_regular_file(fs::symlink_status(path, ec))) {
    return false;
  }
  const std::optional<std::string> now = readRegularFile(path.string(), largestBoardFile);
  return now && recoveryChecksum(*now) == recorded->second;
}

enum class Outcome { Written, NameTaken, Failed };

// link() makes the name or fails because something stands there, dangling links too. A file
// system without hard links (the browser's) takes the name by creating it alone instead, and
// the scratch file is renamed over that.
Outcome linkAsNew(const std::string& scratch, const std::string& path) {
  if (link(scratch.c_str(), path.c_str()) == 0) return Outcome::Written;
  if (errno == EEXIST) return Outcome::NameTaken;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
  close(fd);
  return std::rename(scratch.c_str(), path.c_str()) == 0 ? Outcome::Written : Outcome::Failed;
}

Outcome writeUnder(const std::string& scratch, const fs::path& path, const RecoveryRecord& record) {
  const Outcome outcome = linkAsNew(scratch, path.string());
  if (outcome != Outcome::NameTaken || !isOwnRecoveryFile(path, record)) return outcome;
  return std::rename(scratch.c_str(), path.c_str()) == 0 ? Outcome::Written : Outcome::Failed;
}

}  // namespace

std::string recoveryName(int n) {
  if (n == 1) return recoveryFileName;
  const std::string stem = recoveryFileName.substr(0, recoveryFileName.size() - 4);
  return stem + "-" + std::to_string(n) + recoveryFileName.substr(recoveryFileName.size() - 4);
}

KeptFile keepInRecoveryFile(const fs::path& folder, std::string_view text, KeptThisRun& run) {
  removeAbandonedScratch(folder, scratchPrefix, scratchSuffix);
  const std::string scratch = (folder / scratchNameOf(scratchPrefix, scratchSuffix)).string();
  KeptFile kept{false, recoveryName(1), false};
  if (!writeFileAtomically(scratch, text)) return kept;
  RecoveryRecord record = readRecord(folder);
  Outcome outcome = Outcome::NameTaken;
  for (int n = 1; n <= recoveryNamesTried && outcome == Outcome::NameTaken; ++n) {
    kept.name = recoveryName(n);
    if (run.names[n]) continue;
    outcome = writeUnder(scratch, folder / kept.name, record);
    if (outcome == Outcome::Written) run.names[n] = true;
  }
  unlink(scratch.c_str());
  kept.kept = outcome == Outcome::Written;
  kept.allTaken = outcome == Outcome::NameTaken;
  if (kept.kept) {
    record[kept.name] = recoveryChecksum(text);
    writeRecord(folder, std::move(record));
  }
  return kept;
}

}  // namespace tarn
