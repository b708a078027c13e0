// The programs' own files: Config.dat, help.dat, temp.dat, the game's save and the editor's
// unsaved.tmk.
#pragma once

#include <filesystem>
#include <string>

namespace tarn {

inline const std::string configFileName = "Config.dat";
inline const std::string helpFileName = "help.dat";
inline const std::string handOverFileName = "temp.dat";
// Where the editor keeps a board with unsaved changes when it quits.
inline const std::string recoveryFileName = "unsaved.tmk";
// Where the game keeps the running game when it ends, to continue it the next time.
inline const std::string savedGameFileName = "save.tws";

// They stay in the folder the program started in, although the file picker changes the current
// folder to open boards elsewhere: settings are read where they were written, help is found from
// any folder, and the launcher finds temp.dat. An empty folder means the current one.
struct ProgramFiles {
  std::filesystem::path folder;

  std::string config() const { return (folder / configFileName).string(); }
  std::string help() const { return (folder / helpFileName).string(); }
  std::string handOver() const { return (folder / handOverFileName).string(); }
  std::string recovery() const { return (folder / recoveryFileName).string(); }
  std::string save() const { return (folder / savedGameFileName).string(); }
};

// The current folder, as an absolute path.
inline ProgramFiles programFilesHere() {
  std::error_code ignored;
  return ProgramFiles{std::filesystem::current_path(ignored)};
}

}  // namespace tarn
