// Where the player's game folder is, and making it: $TARNWICK_HOME, else $XDG_DATA_HOME/tarnwick,
// else ~/.local/share/tarnwick. Values from the environment are paths and nothing else: only an
// absolute one is taken.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "launch_options.h"

namespace tarn {

struct LauncherEnvironment {
  std::string tarnwickHome;  // TARNWICK_HOME
  std::string xdgDataHome;   // XDG_DATA_HOME
  std::string home;          // HOME
  std::string accountHome;   // the account's home folder, for a process started without HOME
};

LauncherEnvironment environmentNow();

// The game folder, or how to end: a relative TARNWICK_HOME is refused; a relative XDG_DATA_HOME
// or HOME is passed over, as if unset.
std::variant<std::filesystem::path, EarlyEnd> gameFolderFor(const LauncherEnvironment& environment);

// Makes the folder (and the folders above it) unless it lies inside the tree the shipped data
// comes from; nothing, or how to end when the data is missing or the folder cannot be used.
std::optional<EarlyEnd> makeGameFolder(const std::filesystem::path& folder,
                                       const std::filesystem::path& data);

}  // namespace tarn
