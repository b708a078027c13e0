#include "board_opening.h"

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

}  // namespace

std::optional<fs::path> loadBoardAsOpened(Display& display, const Settings& settings,
                                          const std::string& name, const fs::path& folder) {
  if (hasThreeLetterExtension(name)) display.screen.setColour(14, 0);
  const std::optional<std::string> file = boardFileToLoad(name);
  if (!file) return std::nullopt;
  const fs::path path = folder / *file;
  loadBoardOnScreen(display, path.string(), settings.redrawType == 1);
  return path;
}

std::optional<fs::path> boardFileInFolder(const fs::path& folder, const std::string& name) {
  if (!isPlainFileName(name)) return std::nullopt;
  const std::optional<std::string> file = boardFileToLoad(name);
  if (!file) return std::nullopt;
  const fs::path path = folder / *file;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

}  // namespace tarn
