// The program's own files: Config.dat, help.dat and temp.dat.
#pragma once

#include <filesystem>
#include <string>

namespace tarn {

inline const std::string configFileName = "Config.dat";
inline const std::string helpFileName = "help.dat";
inline const std::string handOverFileName = "temp.dat";

// They stay in the folder the program started in, although the file picker changes the current
// folder to open boards elsewhere: settings are read where they were written, help is found from
// any folder, and the launcher finds temp.dat. An empty folder means the current one.
struct ProgramFiles {
  std::filesystem::path folder;

  std::string config() const { return (folder / configFileName).string(); }
  std::string help() const { return (folder / helpFileName).string(); }
  std::string handOver() const { return (folder / handOverFileName).string(); }
};

// The current folder, as an absolute path.
inline ProgramFiles programFilesHere() {
  std::error_code ignored;
  return ProgramFiles{std::filesystem::current_path(ignored)};
}

}  // namespace tarn
