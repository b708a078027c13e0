// Puts the adventure's shipped files (the boards, the help, the settings) and their index where
// the browser's page fetches them, at build time:  pack_page_data <data folder> <shelf>
// (page_index.h; an exported page's shelf holds a designer's boards instead).
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "programs/launcher/game_folder.h"
#include "programs/launcher/page_export.h"
#include "world/file_reading.h"
#include "world/program_file_names.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace tarn;
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_page_data <data folder> <shelf>\n");
    return 2;
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], ec)) {
    const std::string name = entry.path().filename().string();
    if (isShippedName(name) && isPageFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  const PageIndex index{startBoardFileName, "tarnwick", names};
  PageFiles files;
  for (const std::string& name : names) {
    FileRefusal refusal;
    const auto content =
        readRegularFile((fs::path(argv[1]) / name).string(), largestListedFile, &refusal);
    if (!content) {
      std::fprintf(stderr, "pack_page_data: %s: %s\n", name.c_str(), refusal.why.c_str());
      return 1;
    }
    files.emplace_back(name, *content);
  }
  std::string why;
  if (ec || !writePageBoards(argv[2], index, files, why)) {
    std::fprintf(stderr, "pack_page_data: %s\n", ec ? ec.message().c_str() : why.c_str());
    return 1;
  }
  return 0;
}
