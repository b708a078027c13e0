// A path from outside the launcher (a variable, an option, a folder's contents) as one line of
// its messages may show it.
#pragma once

#include <filesystem>
#include <string>

namespace tarn {

// The path with every control character, C0, DEL and C1 alike, and every byte that is no part
// of a UTF-8 character, as '?': nothing in it can act on the terminal, whether that reads UTF-8
// or takes bytes 0x80-0x9F as controls. Other characters stay as they are, so a folder of
// accented letters reads as itself.
std::string printablePath(const std::filesystem::path& path);

}  // namespace tarn
