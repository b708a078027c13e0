// .shipped in the game folder: the checksum of every shipped file as it was last copied there,
// by which the launcher tells a file the player never changed from the player's own.
//
// The file is text: the line "Tarnwick shipped files 2", then one record a file, its name, "/",
// its checksum and a newline. No file name holds a "/", so a name with a tab or a newline
// cannot break a record. Game folders made before hold one "name<TAB>checksum" line a file,
// which is still read.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tarn {

inline const std::string shippedListName = ".shipped";

// File name -> checksum.
using ShippedList = std::map<std::string, std::string>;

// The list in the file's text, or nothing with the reason in `why` when the text is broken.
std::optional<ShippedList> parseShippedList(const std::string& text, std::string& why);
std::string shippedListText(const ShippedList& list);

// The checksum recorded for a file: its CRC and length, as POSIX cksum prints them.
std::string checksumOf(const std::string& content);
// Whether the content is the one a recorded checksum was taken of, in the form the list holds
// now or the form the browser's page recorded before.
bool matchesChecksum(const std::string& recorded, const std::string& content);

}  // namespace tarn
