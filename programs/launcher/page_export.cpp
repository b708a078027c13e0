#include "page_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "exported_help.h"
#include "printable_path.h"
#include "world/file_reading.h"
#include "world/file_writing.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// The page is a few megabytes; a board is no larger than the game opens.
constexpr off_t largestPageFile = off_t{64} << 20;

EarlyEnd failed(int status, const std::string& line) {
  return {status, "", "tarnwick-play: " + line + "\n"};
}

// The folder's boards, sorted: regular files (not links) of a board's name.
std::vector<std::string> boardsIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty list instead of an exception; whyNot
  // then turns that into a message.
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // symlink_status looks at the entry itself, so a link to a board is left out.
    if (isExportedBoardName(name) && it->symlink_status(ec).type() == fs::file_type::regular) {
      names.push_back(name);
    }
  }
  // Directory order is not fixed; sorting gives the same index for the same boards.
  std::sort(names.begin(), names.end());
  return names;
}

// Nothing is at `out`, or an empty folder that is no link.
bool isFreeFolder(const fs::path& out) {
  std::error_code ec;
  // The link itself is looked at, so even one that points nowhere counts as something in the way.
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

// The page's own files, as they are.
std::optional<std::string> copyInto(const fs::path& from, const fs::path& folder,
                                    const std::string& name) {
  WriteRefusal refusal;
  FileRefusal reading;
  const auto content = readRegularFile((from / name).string(), largestPageFile, &reading);
  if (!content) return name + " " + reading.why;
  if (writeFileAtomically((folder / name).string(), *content, WrittenFile::Own, &refusal)) {
    return std::nullopt;
  }
  return "cannot copy " + name + ": " + refusal.why;
}

// A board is read from the file its name was listed for: the open file is checked, so a link
// swapped in since the listing is refused rather than followed out of the folder.
std::optional<std::string> readBoard(const fs::path& from, const std::string& name,
                                     std::string& problem) {
  FileRefusal reading;
  auto content =
      readRegularFile((from / name).string(), largestBoardFile, &reading, Links::Refused);
  if (!content) problem = printablePath(name) + " " + reading.why;
  return content;
}

// The designer's boards, the start board first in the help, with the help about them and the
// settings; none with the reason in `problem`.
std::optional<PageFiles> filesToExport(const PageExport& request,
                                       const std::vector<std::string>& boards,
                                       std::string& problem) {
  PageFiles files;
  std::vector<ExportedBoard> listed;
  for (const std::string& name : boards) {
    const auto content = readBoard(request.boards, name, problem);
    if (!content) return std::nullopt;
    const ExportedBoard board{name, boardTitleOf(*content)};
    listed.insert(name == request.start ? listed.begin() : listed.end(), board);
    files.emplace_back(name, *content);
  }
  const fs::path shelf = shippedShelf(request.page);
  FileRefusal reading;
  const auto help = readRegularFile((shelf / helpFileName).string(), largestHelpFile, &reading);
  const auto config =
      help ? readRegularFile((shelf / configFileName).string(), largestConfigFile, &reading)
           : std::nullopt;
  if (!config) {
    problem = "the page's help and settings in " + printablePath(shelf) + ": " + reading.why;
    return std::nullopt;
  }
  files.emplace_back(helpFileName, exportedHelp(*help, listed));
  files.emplace_back(configFileName, *config);
  return files;
}

// The page is written into a scratch folder beside OUT and renamed into place once whole, so
// that an export that fails half way leaves nothing behind (and the next one a free OUT).
class ScratchPage {
 public:
  explicit ScratchPage(const fs::path& out) {
    const fs::path beside = out.has_parent_path() ? out.parent_path() : fs::path(".");
    path_ = makeScratchFolder(beside.string(), &refusal_);
  }
  ~ScratchPage() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchPage(const ScratchPage&) = delete;
  ScratchPage& operator=(const ScratchPage&) = delete;

  const fs::path& path() const { return path_; }
  const WriteRefusal& refusal() const { return refusal_; }

  // An empty OUT is replaced, and keeps its mode; a missing one is made.
  std::optional<std::string> placeAt(const fs::path& out) {
    struct stat status {};
    if (lstat(out.c_str(), &status) == 0) chmod(path_.c_str(), status.st_mode & 07777);
    if (std::rename(path_.c_str(), out.c_str()) != 0) return std::strerror(errno);
    path_.clear();
    return std::nullopt;
  }

 private:
  fs::path path_;
  WriteRefusal refusal_;
};

std::optional<std::string> writePage(const PageExport& request,
                                     const std::vector<std::string>& boards, const fs::path& into) {
  std::string problem;
  const std::optional<PageFiles> files = filesToExport(request, boards, problem);
  if (!files) return problem;
  for (const char* name : pageFiles) {
    if (std::optional<std::string> copyProblem = copyInto(request.page, into, name)) {
      return copyProblem;
    }
  }
  PageIndex index{request.start, "", {}};
  for (const auto& file : *files) index.files.push_back(file.first);
  if (!writePageBoards(shippedShelf(into), index, *files, problem)) return problem;
  return std::nullopt;
}

}  // namespace

bool writePageBoards(const fs::path& shelf, const PageIndex& index, const PageFiles& files,
                     std::string& why) {
  std::error_code ec;
  fs::create_directories(shelf, ec);
  if (ec) {
    why = "cannot make the boards' folder: " + ec.message();
    return false;
  }
  WriteRefusal refusal;
  for (const auto& [name, content] : files) {
    if (!writeFileAtomically((shelf / name).string(), content, WrittenFile::Own, &refusal)) {
      why = "cannot copy " + printablePath(name) + ": " + refusal.why;
      return false;
    }
  }
  const std::string indexName = fs::path(pageIndexPath).filename().string();
  if (!writeFileAtomically((shelf / indexName).string(), pageIndexText(index), WrittenFile::Own,
                           &refusal)) {
    why = "cannot write the boards' index: " + refusal.why;
    return false;
  }
  return true;
}

EarlyEnd exportPage(const PageExport& request) {
  const std::vector<std::string> boards = boardsIn(request.boards);
  if (const std::string problem = whyNot(request, boards); !problem.empty()) {
    return failed(2, problem);
  }
  ScratchPage scratch(request.out);
  const std::string out = printablePath(request.out);
  if (scratch.path().empty()) {
    return failed(1, "cannot write the page beside " + out + ": " + scratch.refusal().why);
  }
  std::optional<std::string> problem = writePage(request, boards, scratch.path());
  if (!problem) problem = scratch.placeAt(request.out);
  if (problem) return failed(1, *problem + "; nothing is written into " + out);
  return {0, "The page is in " + out + ": put what is in it on any static web host.\n", ""};
}

}  // namespace tarn
