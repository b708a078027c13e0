// tarnwick-play: starts Tarnwick in the player's game folder, the one way to start it both
// installed and from the source tree (./play and ./edit run the copy in the build folder). It
// makes or updates the game folder from the shipped data, then plays the game there and hands
// over to the editor whenever the game's menu asks for it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/launcher/game_folder.h"
#include "programs/launcher/game_folder_lock.h"
#include "programs/launcher/game_folder_place.h"
#include "programs/launcher/hand_over.h"
#include "programs/launcher/launch_options.h"
#include "programs/launcher/page_export.h"
#include "programs/launcher/printable_path.h"
#include "programs/launcher/program_runner.h"
#include "programs/launcher/recordings.h"
#include "world/program_file_names.h"

namespace {

namespace fs = std::filesystem;
using namespace tarn;

// The programs stand beside the launcher and the data at the distance the install gave it, so an
// unpacked or moved install finds both.
fs::path launcherFolder(const char* invokedAs) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::canonical(invokedAs, ec);
  return self.parent_path();
}

int endEarly(const EarlyEnd& end) {
  std::fputs(end.toOut.c_str(), stdout);
  std::fputs(end.toErr.c_str(), stderr);
  return end.status;
}

class LaunchedPrograms : public Programs {
 public:
  LaunchedPrograms(const fs::path& folder, const LaunchOptions& options, const fs::path& gameFolder)
      : folder_(folder), options_(options), gameFolder_(gameFolder) {}

  int playGame() override {
    if (const int signal = runner_.closeRequested()) return 128 + signal;
    const int status = runner_.run(folder_ / "tarnwick", gameArguments(options_, gameFolder_));
    if (options_.keeps && options_.replay.empty()) keepNewRecording(".");
    return status;
  }
  int editBoards() override {
    if (const int signal = runner_.closeRequested()) return 128 + signal;
    return runner_.run(folder_ / "tarn_ed", {});
  }

 private:
  fs::path folder_;
  LaunchOptions options_;
  fs::path gameFolder_;
  ProgramRunner runner_;
};

// The programs run in the game folder; PWD says so, as a shell's cd would.
bool enterGameFolder(const fs::path& folder) {
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "tarnwick-play: cannot enter %s: %s\n", printablePath(folder).c_str(),
                 std::strerror(errno));
    return false;
  }
  fs::path shown = folder.lexically_normal();
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  setenv("PWD", shown.c_str(), 1);
  return true;
}

int startEditorAlone(const fs::path& folder) {
  const std::string editor = (folder / "tarn_ed").string();
  execl(editor.c_str(), editor.c_str(), static_cast<char*>(nullptr));
  const int failed = errno;
  std::fprintf(stderr, "tarnwick-play: cannot start %s: %s\n", printablePath(editor).c_str(),
               std::strerror(failed));
  return failed == ENOENT ? 127 : 126;
}

// Another launcher's game runs in the folder: the player may play without keeping the game
// (its save stays the other game's), or start nothing. Asked only of a player at a terminal.
bool playsWithoutKeeping() {
  std::fputs("Tarnwick is already running in this game folder.\n", stderr);
  if (!isatty(STDIN_FILENO)) return false;
  std::fputs("Play without keeping this game (y), or start nothing (Enter)? ", stderr);
  char answer[16] = "";
  if (std::fgets(answer, sizeof answer, stdin) == nullptr) return false;
  return answer[0] == 'y' || answer[0] == 'Y';
}

// The last game finished the adventure: the player may start it afresh (Enter) or go back to
// where it ended (b). Without a terminal it starts afresh; the finished game stays kept.
bool goesBackToTheFinishedGame() {
  std::fputs("You brought this adventure to its end last time.\n", stderr);
  if (!isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "It starts afresh; %s keeps where it ended.\n",
                 finishedGameFileName.c_str());
    return false;
  }
  std::fputs("Start it afresh (Enter), or go back to where it ended (b)? ", stderr);
  char answer[16] = "";
  if (std::fgets(answer, sizeof answer, stdin) == nullptr) return false;
  return answer[0] == 'b' || answer[0] == 'B';
}

void prepareFolder(const fs::path& data, const fs::path& gameFolder) {
  for (const std::string& note : prepareGameFolder(data, gameFolder)) {
    std::fprintf(stderr, "tarnwick-play: %s\n", note.c_str());
  }
}

int editAlone(const fs::path& data, const fs::path& gameFolder, const fs::path& folder) {
  prepareFolder(data, gameFolder);
  if (!enterGameFolder(gameFolder)) return 1;
  return startEditorAlone(folder);
}

// The games, and the editor they hand over to, with the game folder locked for as long.
int playInGameFolder(LaunchOptions options, const fs::path& data, const fs::path& gameFolder,
                     const fs::path& folder) {
  const GameFolderLock lock(gameFolder);
  if (lock.state() == GameFolderLock::State::HeldByAnother) {
    if (!playsWithoutKeeping()) return 1;
    options.keeps = false;
  }
  if (options.keeps) prepareFolder(data, gameFolder);
  if (!enterGameFolder(gameFolder)) return 1;
  const bool setsAside = options.fresh && options.keeps;
  if (const std::error_code failed = setsAside ? setSavedGameAside(".") : std::error_code{}) {
    std::fprintf(stderr, "tarnwick-play: cannot set %s aside: %s\n", savedGameFileName.c_str(),
                 failed.message().c_str());
    return 1;
  }
  if (finishedGameWaits(options, ".")) options.backToFinished = goesBackToTheFinishedGame();
  LaunchedPrograms programs(folder, options, gameFolder);
  return playWithHandOver(programs, handOverFileName);
}

// The page the install holds beside the shipped data, unless --page names another; the launcher
// of a build folder, which holds no install, takes the page ./web built beside it.
fs::path pageToExport(const LaunchOptions& options, const fs::path& folder) {
  if (options.page) return *options.page;
  const fs::path installed = (folder / TARNWICK_PAGE_FROM_LAUNCHER).lexically_normal();
  const fs::path built = folder.string() + "-web/page";
  std::error_code ec;
  return fs::exists(installed, ec) || !fs::exists(built / "index.html", ec) ? installed : built;
}

PageExport pageExportOf(const LaunchOptions& options, const fs::path& folder) {
  return {pageToExport(options, folder), options.exportPage[0], options.exportPage[1],
          options.start.empty() ? startBoardFileName : options.start};
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const EarlyEnd* end = std::get_if<EarlyEnd>(&parsed)) return endEarly(*end);
  const LaunchOptions& options = std::get<LaunchOptions>(parsed);
  if (options.window) setenv("TARNWICK_SCREEN", "window", 1);

  const fs::path folder = launcherFolder(argv[0]);
  if (!options.exportPage.empty()) return endEarly(exportPage(pageExportOf(options, folder)));
  const fs::path data = options.data.value_or(folder / TARNWICK_DATA_FROM_LAUNCHER);
  const auto place = gameFolderFor(environmentNow());
  if (const EarlyEnd* end = std::get_if<EarlyEnd>(&place)) return endEarly(*end);
  const fs::path& gameFolder = std::get<fs::path>(place);
  if (const auto end = makeGameFolder(gameFolder, data)) return endEarly(*end);
  if (options.first == FirstProgram::Editor) return editAlone(data, gameFolder, folder);
  return playInGameFolder(options, data, gameFolder, folder);
}
