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
// A game played back from a recording is not the player's: it reads help.dat and the best scores,
// and the files it would write (the settings, the hand-over, the saves) are no files at all, so
// nothing of the player's is written over.
struct ProgramFiles {
  std::filesystem::path folder;
  // False while another game runs in the folder: the save there is that game's to keep.
  bool keepsGame = true;
  bool writable = true;

  std::string config() const { return written(configFileName); }
  std::string help() const { return (folder / helpFileName).string(); }
  std::string handOver() const { return written(handOverFileName); }
  std::string recovery() const { return written(recoveryFileName); }
  std::string save() const { return written(savedGameFileName); }
  std::string finishedSave() const { return written(finishedGameFileName); }
  // Read by a replay's ending too, which keeps no score of its own.
  std::string bestScores() const { return (folder / bestScoresFileName).string(); }

 private:
  std::string written(const std::string& name) const {
    return writable ? (folder / name).string() : std::string();
  }
};

// The current folder, as an absolute path.
inline ProgramFiles programFilesHere() {
  std::error_code ignored;
  return ProgramFiles{std::filesystem::current_path(ignored)};
}

}  // namespace tarn
