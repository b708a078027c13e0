/*
 * Picks the folder the game is played in and makes it ready. The environment is first read into a
 * plain struct, so the choice of folder works on those values alone and touches no disk. The
 * chosen folder then goes to the making step, which wants the shipped data present, refuses a
 * place inside the data's own tree and only then creates anything. Each failure comes back as an
 * early end with its exit status and message.
 */
#include "game_folder_place.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "printable_path.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

std::string variable(const char* value) {
  return value ? value : "";
}

std::string accountHome() {
  // The account entry belongs to the C library and a later lookup may overwrite it, so the path is
  // copied into a string at once.
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? account->pw_dir : "";
}

bool isAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

EarlyEnd cannotUse(const fs::path& folder, const std::string& why) {
  return {
      2, "",
      "tarnwick-play: cannot use " + printablePath(folder) + " as the game folder: " + why + "\n"};
}

bool isFolder(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p, one folder at a time, so that the reason a folder cannot be made is the system's.
std::optional<std::string> makeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (isFolder(made)) continue;
    // Another process may make the same folder between the check and mkdir; that counts as
    // success. If a plain file has the name, EEXIST is reported as ENOTDIR, since "File exists"
    // would not explain the trouble.
    if (mkdir(made.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(made))) {
      return std::strerror(errno == EEXIST ? ENOTDIR : errno);
    }
  }
  // Folders that were already there have passed no test of permissions yet.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

// Playing never writes into the tree the data ships in (the source tree, or the install).
std::optional<EarlyEnd> refuseFolderInsideDataTree(const fs::path& folder, const fs::path& data) {
  std::error_code treeError;
  std::error_code folderError;
  const fs::path tree = fs::canonical(data, treeError).parent_path();
  // The folder may not exist yet, so only its existing part is resolved through links.
  const fs::path real = fs::weakly_canonical(folder, folderError);
  // The added slashes make whole names match: with data in /opt/tarn/data the tree is /opt/tarn,
  // and /opt/tarn2 is not inside it.
  if (treeError || folderError || !(real.string() + "/").starts_with(tree.string() + "/")) {
    return std::nullopt;
  }
  return EarlyEnd{1, "",
                  "The game folder " + printablePath(folder) + " lies inside " +
                      printablePath(tree) + ", where the game's own files are;\n" +
                      "choose another with TARNWICK_HOME=...\n"};
}

}  // namespace

LauncherEnvironment environmentNow() {
  LauncherEnvironment environment{variable(std::getenv("TARNWICK_HOME")),
                                  variable(std::getenv("XDG_DATA_HOME")),
                                  variable(std::getenv("HOME")), ""};
  if (!isAbsolute(environment.home)) environment.accountHome = accountHome();
  return environment;
}

std::variant<fs::path, EarlyEnd> gameFolderFor(const LauncherEnvironment& environment) {
  if (!environment.tarnwickHome.empty()) {
    if (isAbsolute(environment.tarnwickHome)) return fs::path(environment.tarnwickHome);
    return cannotUse(environment.tarnwickHome, "not an absolute path");
  }
  if (isAbsolute(environment.xdgDataHome)) return fs::path(environment.xdgDataHome) / "tarnwick";
  for (const std::string& home : {environment.home, environment.accountHome}) {
    if (isAbsolute(home)) return fs::path(home) / ".local/share/tarnwick";
  }
  return EarlyEnd{1, "", "tarnwick-play: no home folder; set TARNWICK_HOME\n"};
}

std::optional<EarlyEnd> makeGameFolder(const fs::path& folder, const fs::path& data) {
  if (!isFolder(data)) {
    return EarlyEnd{1, "", "tarnwick-play: no shipped data in " + printablePath(data) + "\n"};
  }
  // Must come before makeFolders, or a refused folder would already have been created in the tree.
  if (std::optional<EarlyEnd> refusal = refuseFolderInsideDataTree(folder, data)) return refusal;
  if (std::optional<std::string> why = makeFolders(folder)) return cannotUse(folder, *why);
  return std::nullopt;
}

}  // namespace tarn
