#include "recovery_record.h"

#include <cstdio>

#include "world/fnv_hash.h"

namespace tarn {

namespace {

constexpr std::string_view header = "Tarnwick kept boards 1\n";
constexpr std::string_view headerStart = "Tarnwick kept boards ";
// Far more than the names the editor tries, so a record it wrote is never refused.
constexpr size_t mostRecords = 1000;

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == text.npos;
}

bool isChecksum(std::string_view text) {
  if (text.size() < 18 || text[16] != ' ') return false;
  for (size_t i = 0; i < 16; ++i) {
    if (!isHexDigit(text[i])) return false;
  }
  return isDigits(text.substr(17));
}

// A name the editor could have written: no folder part, no blank, nothing below a blank.
bool isFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  }
  return true;
}

// One line without its newline into the record; false with the reason when it is broken.
bool readLine(std::string_view line, RecoveryRecord& record, std::string& why) {
  const size_t blank = line.find(' ');
  if (blank == line.npos || !isFileName(line.substr(0, blank))) {
    why = "a line does not start with a file name";
    return false;
  }
  if (!isChecksum(line.substr(blank + 1))) {
    why = "a line's checksum is broken";
    return false;
  }
  record[std::string(line.substr(0, blank))] = std::string(line.substr(blank + 1));
  return true;
}

// A first line of the form with another number: a record of a later editor.
bool isOtherVersion(std::string_view text) {
  if (!text.starts_with(headerStart)) return false;
  const std::string_view rest = text.substr(headerStart.size());
  return isDigits(rest.substr(0, rest.find('\n')));
}

}  // namespace

std::optional<RecoveryRecord> parseRecoveryRecord(std::string_view text, std::string& why) {
  if (!text.starts_with(header)) {
    why = isOtherVersion(text) ? "a version this editor does not know"
                               : "it does not start with \"Tarnwick kept boards 1\"";
    return std::nullopt;
  }
  RecoveryRecord record;
  text.remove_prefix(header.size());
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == text.npos) {
      why = "the last line is cut short";
      return std::nullopt;
    }
    if (!readLine(text.substr(0, end), record, why)) return std::nullopt;
    if (record.size() > mostRecords) {
      why = "it names more files than the editor ever writes";
      return std::nullopt;
    }
    text.remove_prefix(end + 1);
  }
  return record;
}

std::string recoveryRecordText(const RecoveryRecord& record) {
  std::string text(header);
  for (const auto& [name, checksum] : record) text += name + ' ' + checksum + '\n';
  return text;
}

std::string recoveryChecksum(std::string_view content) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(fnv1aHash(content)));
  return std::string(digits) + ' ' + std::to_string(content.size());
}

}  // namespace tarn
