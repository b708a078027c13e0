// A page of the designer's own, for any static web host: the built browser's page with a folder
// of boards in place of the adventure's.
#pragma once

#include <filesystem>
#include <string>

#include "launch_options.h"

namespace tarn {

struct PageExport {
  std::filesystem::path page;    // the built page: index.html, tarnwick.js, ...
  std::filesystem::path boards;  // the designer's folder of boards
  std::filesystem::path out;     // a new or empty folder
  std::string start;             // the board the page starts on
};

// The built page's files, each copied as it is.
inline constexpr const char* pageFiles[] = {"index.html", "tarnwick.js", "tarnwick.wasm",
                                            "tarnwick.data", "tarnwick.svg"};

// Whether the page takes the name as a board's: a plain name ending in .t?k, the same rule as
// the page's own (programs/web/page.js).
bool isExportedBoardName(const std::string& name);

// Writes the page's files into `out`, the folder's boards into out/boards, and their list into
// out/boards/index.txt ("start START", then a name a line), which the page reads. A folder
// without boards or without the start board, an `out` that is a link or a folder with something
// in it, or a page that is not built, end it with one line and status 2 (1 when a write fails)
// before anything is written.
EarlyEnd exportPage(const PageExport& request);

}  // namespace tarn
