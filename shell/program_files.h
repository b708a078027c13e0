// The programs' own files: Config.dat, help.dat, temp.dat, the game's saves, the best scores and
// the editor's unsaved.tmk.
#pragma once

#include <filesystem>
#include <string>

#include "world/program_file_names.h"

namespace tarn {

// They stay in the folder the program started in, although the file picker changes the current
// folder to open boards elsewhere: settings are read where they were written, help is found from
// any folder, and the launcher finds temp.dat. An empty folder means the current one.
struct ProgramFiles {
  std::filesystem::path folder;
  // False while another game runs in the folder: the save there is that game's to keep.
  bool keepsGame = true;

  std::string config() const { return (folder / configFileName).string(); }
  std::string help() const { return (folder / helpFileName).string(); }
  std::string handOver() const { return (folder / handOverFileName).string(); }
  std::string recovery() const { return (folder / recoveryFileName).string(); }
  std::string save() const { return (folder / savedGameFileName).string(); }
  std::string finishedSave() const { return (folder / finishedGameFileName).string(); }
  std::string bestScores() const { return (folder / bestScoresFileName).string(); }
};

// The current folder, as an absolute path.
inline ProgramFiles programFilesHere() {
  std::error_code ignored;
  return ProgramFiles{std::filesystem::current_path(ignored)};
}

}  // namespace tarn
