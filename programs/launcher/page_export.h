// A page of the designer's own, for any static web host: the built browser's page with a folder
// of boards in place of the adventure's.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "launch_options.h"
#include "page_index.h"

namespace tarn {

struct PageExport {
  std::filesystem::path page;    // the built page: index.html, tarnwick.js, ...
  std::filesystem::path boards;  // the designer's folder of boards
  std::filesystem::path out;     // a new or empty folder
  std::string start;             // the board the page starts on
};

// The built page's files, each copied as it is; its boards/ holds the adventure's files, of
// which an export takes the help (about its own boards) and the settings.
inline constexpr const char* pageFiles[] = {"index.html", "tarnwick.js", "tarnwick.wasm",
                                            "tarnwick.data", "tarnwick.svg"};

// Writes the page's files into `out`, the folder's boards with the help and the settings into
// out/boards, and their index (page_index.h), which the page reads. A folder without boards or
// without the start board, an `out` that is a link or a folder with something in it, or a page
// that is not built, end it with one line and status 2 (1 when a write fails) before anything
// is written.
EarlyEnd exportPage(const PageExport& request);

// The files (name, content) into `shelf`, made when missing, and then their index, as the page
// finds them; false with the reason in `why`.
using PageFiles = std::vector<std::pair<std::string, std::string>>;
bool writePageBoards(const std::filesystem::path& shelf, const PageIndex& index,
                     const PageFiles& files, std::string& why);

}  // namespace tarn
