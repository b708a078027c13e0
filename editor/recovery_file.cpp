#include "recovery_file.h"

#include <optional>

#include "recovery_record.h"
#include "world/file_reading.h"
#include "world/file_writing.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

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

using Naming = ScratchFile::Naming;

// A name that holds the editor's own earlier recovery file may be written over; any other only
// where nothing stands.
Naming writeUnder(ScratchFile& scratch, std::string_view text, const fs::path& path,
                  const RecoveryRecord& record) {
  const Naming naming = scratch.nameAsNew(path.string());
  if (naming != Naming::NameTaken || !isOwnRecoveryFile(path, record)) return naming;
  return writeFileAtomically(path.string(), text) ? Naming::Named : Naming::Failed;
}

}  // namespace

std::string recoveryName(int n) {
  if (n == 1) return recoveryFileName;
  const std::string stem = recoveryFileName.substr(0, recoveryFileName.size() - 4);
  return stem + "-" + std::to_string(n) + recoveryFileName.substr(recoveryFileName.size() - 4);
}

KeptFile keepInRecoveryFile(const fs::path& folder, std::string_view text, KeptThisRun& run) {
  KeptFile kept{false, recoveryName(1), false};
  ScratchFile scratch(folder.string(), text);
  if (!scratch.written()) return kept;
  RecoveryRecord record = readRecord(folder);
  Naming naming = Naming::NameTaken;
  for (int n = 1; n <= recoveryNamesTried && naming == Naming::NameTaken; ++n) {
    kept.name = recoveryName(n);
    if (run.names[n]) continue;
    naming = writeUnder(scratch, text, folder / kept.name, record);
    if (naming == Naming::Named) run.names[n] = true;
  }
  kept.kept = naming == Naming::Named;
  kept.allTaken = naming == Naming::NameTaken;
  if (kept.kept) {
    record[kept.name] = recoveryChecksum(text);
    writeRecord(folder, std::move(record));
  }
  return kept;
}

}  // namespace tarn
