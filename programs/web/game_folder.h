// The game folder of the browser's page, made from the shipped data by the launcher's rule:
// shipped files that are new or missing are added, shipped files the player never changed are
// brought up to date, and a file the player changed is never touched. .shipped in the folder
// remembers the checksum of every shipped file as it was last copied.
#pragma once

#include <filesystem>

namespace tarn {

// Copies what the rule says from `shipped` (its .dat, .tbk and .tmk files) into `folder`.
void prepareGameFolder(const std::filesystem::path& shipped, const std::filesystem::path& folder);

}  // namespace tarn
