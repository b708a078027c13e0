// Names of the editor's own scratch files, "<prefix><process id><suffix>": the process id tells
// whether the editor that made one still runs, so that one a killed editor left is removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarn {

std::string scratchNameOf(std::string_view prefix, std::string_view suffix);

// Removes the files of the folder named so by editors that have ended.
void removeAbandonedScratch(const std::filesystem::path& folder, std::string_view prefix,
                            std::string_view suffix);

}  // namespace tarn
