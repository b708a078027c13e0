// Every file the programs write is written here, whole or not at all: into a scratch file of a
// random name made anew in the same folder, then renamed over the file's name.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// Writes content as the file at path. The file is replaced only once the whole content is on
// the disk, so a failure (a full disk, a folder that cannot be written, a program killed half
// way) leaves the previous file as it was. A link planted under the name is replaced, never
// written through, and so is one planted under a scratch name, which is never opened. Returns
// false on failure. Scratch files of programs that were killed are removed by the next write
// in their folder.
bool writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace tarn
