#include "board_opening.h"

#include <algorithm>
#include <system_error>

#include "file_picker.h"
#include "view/board_loading.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// A NUL would end the name early for the file system, and so cut off an extension added to it.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// As the board will be opened: a named pipe, a device or a board too large is refused.
bool isReadableRegularFile(const fs::path& path) {
  return openRegularFile(path.string(), largestBoardFile).isOpen();
}

// Whether the opened file, wherever its links led, is a file within the folder: its real path
// lies under the folder's real path and is the very file that was opened (a link changed since
// the open leads elsewhere and is refused).
bool liesInFolder(const ReadableFile& file, const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path realFolder = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return false;
  const auto [inFolder, inFile] =
      std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  return inFolder == realFolder.end() && inFile != real.end() && isSameFile(file, real.string());
}

void setOpenColour(Display& display, const std::string& name) {
  if (hasThreeLetterExtension(name)) display.screen.setColour(14, 0);
}

void loadOpenedBoard(Display& display, const Settings& settings, ReadableFile file) {
  loadBoardOnScreen(display, std::move(file), settings.redrawType == 1);
}

}  // namespace

std::optional<fs::path> loadBoardAsOpened(Display& display, const Settings& settings,
                                          const std::string& name, const fs::path& folder) {
  setOpenColour(display, name);
  const std::optional<std::string> file = boardFileToLoad(name);
  if (!file) return std::nullopt;
  const fs::path path = folder / *file;
  loadOpenedBoard(display, settings, openRegularFile(path.string(), largestBoardFile));
  return path;
}

void loadBoardAsOpened(Display& display, const Settings& settings, const std::string& name,
                       ReadableFile file) {
  setOpenColour(display, name);
  loadOpenedBoard(display, settings, std::move(file));
}

ReadableFile openBoardInFolder(const fs::path& folder, const std::string& name) {
  if (!isPlainFileName(name)) return {};
  const std::optional<std::string> file = boardFileToLoad(name);
  if (!file) return {};
  const fs::path path = folder / *file;
  ReadableFile opened = openRegularFile(path.string(), largestBoardFile);
  if (!opened.isOpen() || !liesInFolder(opened, path, folder)) return {};
  return opened;
}

std::optional<fs::path> boardFileInFolder(const fs::path& folder, const std::string& name) {
  if (!openBoardInFolder(folder, name).isOpen()) return std::nullopt;
  return folder / *boardFileToLoad(name);
}

std::optional<BoardOnStart> boardOfArgument(const std::string& argument) {
  if (argument.empty() || argument.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  const fs::path path = fs::absolute(argument, ec);
  if (ec) return std::nullopt;
  BoardOnStart board{path.parent_path(), path.filename().string()};
  const std::optional<fs::path> file = boardFileInFolder(board.folder, board.name);
  if (!file || !isReadableRegularFile(*file)) return std::nullopt;
  return board;
}

void openBoardOnStart(Display& display, const Settings& settings, const BoardOnStart& board,
                      BoardFolder& opened) {
  if (const auto file = loadBoardAsOpened(display, settings, board.name, board.folder)) {
    opened.path = board.folder;
    opened.file = *file;
    ++opened.opens;
  }
}

}  // namespace tarn
