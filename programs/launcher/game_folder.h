// The game folder, made from the shipped data on the first run and kept up to date after:
// shipped files that are new or missing are added, shipped files the player never changed are
// brought up to date, and a file the player changed is never touched. .shipped in the folder
// remembers the checksum of every shipped file as it was last copied.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

// Whether a file of the shipped data goes into the game folder, by the build's list of
// shipped-file patterns.
bool isShippedName(const std::string& name);

// Copies what the rule says from the shipped data into `folder`, an existing folder. Returns
// one line for each thing it could not do (a shipped file that is no regular file, a copy that
// failed, a .shipped it could not read); none of them stops the others.
std::vector<std::string> prepareGameFolder(const std::filesystem::path& shipped,
                                           const std::filesystem::path& folder);

}  // namespace tarn
