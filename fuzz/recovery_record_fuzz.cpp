// .unsaved.kept, as a folder may hold it, through the editor's keep: whatever it holds, the board
// is kept whole under some recovery name, a file the editor did not write is never replaced, and
// a record that reads writes out and reads back the same.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/recovery_file.h"
#include "editor/recovery_record.h"
#include "harness.h"

namespace tarn::fuzz {
namespace {

namespace fs = std::filesystem;

const std::string designersBoard = "the designer's own board\r\n";
const std::string keptBoard = "the board kept\r\n";

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void requireReadsBackTheSame(std::string_view text) {
  std::string why;
  const std::optional<RecoveryRecord> record = parseRecoveryRecord(text, why);
  if (!record) return;
  const std::optional<RecoveryRecord> again = parseRecoveryRecord(recoveryRecordText(*record), why);
  require(again && *again == *record, "a record reads back otherwise");
}

}  // namespace

void runInput(std::string_view input) {
  requireReadsBackTheSame(input);
  writeInputFile(recoveryRecordName, input);
  writeBytes("unsaved.tmk", designersBoard);
  KeptThisRun run;
  const KeptFile kept = keepInRecoveryFile(".", keptBoard, run);
  require(kept.kept, "the board was not kept");
  require(readBytes(kept.name) == keptBoard, "the kept file is not the board");
  // Only a record that names the designer's board with its very checksum could make it the
  // editor's own, and then the designer's board is what the editor wrote.
  std::string why;
  const std::optional<RecoveryRecord> record = parseRecoveryRecord(input, why);
  const bool claimed = record && record->count("unsaved.tmk") == 1 &&
                       record->at("unsaved.tmk") == recoveryChecksum(designersBoard);
  require(claimed || readBytes("unsaved.tmk") == designersBoard, "a designer's board was replaced");
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(".", ignored)) {
    const std::string name = entry.path().filename().string();
    require(!name.starts_with(".tarnwick-save-"), "a scratch file was left");
  }
}

}  // namespace tarn::fuzz
