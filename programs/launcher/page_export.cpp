#include "page_export.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "exported_help.h"
#include "file_access.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// The page and the boards are a few megabytes at most.
constexpr std::size_t largestPageFile = std::size_t{64} << 20;

EarlyEnd failed(int status, const std::string& line) {
  return {status, "", "tarnwick-play: " + line + "\n"};
}

// The folder's boards, sorted: regular files (not links) of a board's name.
std::vector<std::string> boardsIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isExportedBoardName(name) && it->symlink_status(ec).type() == fs::file_type::regular) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Nothing is at `out`, or an empty folder that is no link.
bool isFreeFolder(const fs::path& out) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(out, ec);
  if (status.type() == fs::file_type::not_found) return true;
  return status.type() == fs::file_type::directory && fs::is_empty(out, ec) && !ec;
}

// The built page's shelf of the adventure's files, whose help and settings an export takes.
fs::path shippedShelf(const fs::path& page) {
  return page / fs::path(pageIndexPath).parent_path();
}

bool isBuiltPage(const fs::path& page) {
  std::error_code ec;
  for (const char* name : pageFiles) {
    if (!fs::is_regular_file(page / name, ec)) return false;
  }
  for (const std::string& name : {helpFileName, configFileName}) {
    if (!fs::is_regular_file(shippedShelf(page) / name, ec)) return false;
  }
  return true;
}

// What the request lacks, in one line; empty when it can be written.
std::string whyNot(const PageExport& request, const std::vector<std::string>& boards) {
  std::error_code ec;
  const std::string folder = printablePath(request.boards);
  if (!fs::is_directory(request.boards, ec)) return folder + " is not a folder";
  if (boards.empty()) return folder + " holds no boards (*.tbk, *.tmk)";
  if (std::find(boards.begin(), boards.end(), request.start) == boards.end()) {
    return folder + " has no board " + printablePath(request.start) + " to start on";
  }
  if (!isFreeFolder(request.out)) {
    return "cannot write the page into " + printablePath(request.out) +
           ": it is there already and is not an empty folder";
  }
  if (!isBuiltPage(request.page)) {
    return "there is no built page in " + printablePath(request.page) +
           " (./web --build builds it)";
  }
  return "";
}

bool copyInto(const fs::path& from, const fs::path& folder, const std::string& name,
              std::string& why) {
  const auto content = readRegularFile(from / name, largestPageFile, why);
  return content && replaceFile(folder, name, *content, why);
}

// The designer's boards, the start board first, with the help about them and the settings.
std::optional<PageFiles> filesToExport(const PageExport& request,
                                       const std::vector<std::string>& boards, std::string& why) {
  PageFiles files;
  std::vector<ExportedBoard> listed;
  for (const std::string& name : boards) {
    const auto content = readRegularFile(request.boards / name, largestPageFile, why);
    if (!content) {
      why = "cannot read " + printablePath(request.boards / name) + ": " + why;
      return std::nullopt;
    }
    const ExportedBoard board{name, boardTitleOf(*content)};
    if (name == request.start) {
      listed.insert(listed.begin(), board);
    } else {
      listed.push_back(board);
    }
    files.emplace_back(name, *content);
  }
  const fs::path shelf = shippedShelf(request.page);
  const auto help = readRegularFile(shelf / helpFileName, largestPageFile, why);
  const auto config =
      help ? readRegularFile(shelf / configFileName, largestPageFile, why) : std::nullopt;
  if (!config) {
    why = "cannot read the page's help and settings in " + printablePath(shelf) + ": " + why;
    return std::nullopt;
  }
  files.emplace_back(helpFileName, exportedHelp(*help, listed));
  files.emplace_back(configFileName, *config);
  return files;
}

}  // namespace

bool writePageBoards(const fs::path& shelf, const PageIndex& index, const PageFiles& files,
                     std::string& why) {
  std::error_code ec;
  fs::create_directories(shelf, ec);
  if (ec) {
    why = "cannot make " + printablePath(shelf) + ": " + ec.message();
    return false;
  }
  for (const auto& [name, content] : files) {
    if (!replaceFile(shelf, name, content, why)) {
      why = "cannot write " + printablePath(shelf / name) + ": " + why;
      return false;
    }
  }
  const std::string indexName = fs::path(pageIndexPath).filename().string();
  if (!replaceFile(shelf, indexName, pageIndexText(index), why)) {
    why = "cannot write " + printablePath(shelf / indexName) + ": " + why;
    return false;
  }
  return true;
}

EarlyEnd exportPage(const PageExport& request) {
  const std::vector<std::string> boards = boardsIn(request.boards);
  if (const std::string problem = whyNot(request, boards); !problem.empty()) {
    return failed(2, problem);
  }
  std::string why;
  const std::optional<PageFiles> files = filesToExport(request, boards, why);
  if (!files) return failed(1, why);
  std::error_code ec;
  fs::create_directories(request.out, ec);
  if (ec) return failed(1, "cannot make " + printablePath(request.out) + ": " + ec.message());
  for (const char* name : pageFiles) {
    if (!copyInto(request.page, request.out, name, why)) {
      return failed(1, "cannot copy " + std::string(name) + " into " + printablePath(request.out) +
                           ": " + why);
    }
  }
  PageIndex index{request.start, "", {}};
  for (const auto& file : *files) index.files.push_back(file.first);
  if (!writePageBoards(shippedShelf(request.out), index, *files, why)) return failed(1, why);
  return {0,
          "The page is in " + printablePath(request.out) +
              ": put what is in it on any static web host.\n",
          ""};
}

}  // namespace tarn
