// .unsaved.kept in the folder the editor started in: the recovery files the editor wrote there,
// each with the checksum of what it wrote. By it the editor tells a recovery file of its own,
// which a later run may replace, from anything else under such a name (a board the designer
// saved as unsaved.tmk, a file changed since), which it never replaces.
//
// The file is text: the line "Tarnwick kept boards 1", then one line a file, its name, a blank,
// its checksum (16 hexadecimal digits, a blank, its length in bytes), each line ended by a
// newline.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

inline const std::string recoveryRecordName = ".unsaved.kept";

// File name -> checksum.
using RecoveryRecord = std::map<std::string, std::string>;

// The record in the file's text, or nothing with the reason in `why` when the text is broken.
std::optional<RecoveryRecord> parseRecoveryRecord(std::string_view text, std::string& why);
std::string recoveryRecordText(const RecoveryRecord& record);

// 64-bit FNV-1a of the content in hexadecimal, a blank, and the content's length.
std::string recoveryChecksum(std::string_view content);

}  // namespace tarn
