/*
 * Builds a folder that a static web host can serve, from a built page and a folder of boards.
 * whyNot checks the whole request before the first write, so a refusal with status 2 leaves the
 * disk as it was. A failure after that gives status 1, and what was copied so far stays. The
 * page's files go first, then the boards, and index.txt last, so the index is written only once
 * each board it names is in place.
 */
#include "page_export.h"

#include <algorithm>
#include <regex>
#include <system_error>
#include <vector>

#include "file_access.h"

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

// What the request lacks, in one line; empty when it can be written.
std::string whyNot(const PageExport& request, const std::vector<std::string>& boards) {
  // The order matters for the message: a path that is no folder also yields no boards, and the
  // first test names the real cause.
  std::error_code ec;
  const std::string folder = printablePath(request.boards);
  if (!fs::is_directory(request.boards, ec)) return folder + " is not a folder";
  if (boards.empty()) return folder + " holds no boards (*.tbk, *.tmk)";
  // The start board is sought among the boards found, so a name the rule rejects, a link or an
  // empty name is refused as well.
  if (std::find(boards.begin(), boards.end(), request.start) == boards.end()) {
    return folder + " has no board " + printablePath(request.start) + " to start on";
  }
  if (!isFreeFolder(request.out)) {
    return "cannot write the page into " + printablePath(request.out) +
           ": it is there already and is not an empty folder";
  }
  for (const char* name : pageFiles) {
    if (!fs::is_regular_file(request.page / name, ec)) {
      return "there is no built page in " + printablePath(request.page) +
             " (./web --build builds it)";
    }
  }
  return "";
}

bool copyInto(const fs::path& from, const fs::path& folder, const std::string& name,
              std::string& why) {
  // The file is held in memory whole, and one that cannot be read is not written at all; `why`
  // then has the reason from the step that failed.
  const auto content = readRegularFile(from / name, largestPageFile, why);
  return content && replaceFile(folder, name, *content, why);
}

}  // namespace

bool isExportedBoardName(const std::string& name) {
  // The first character cannot be a dot, so .old.tbk is refused, while start.tbk, START.TBK and
  // a.tk pass. The longest name is 1 + 63 + 4 = 68 characters. Neither a slash nor a newline can
  // match, which keeps each name on one line of index.txt and inside its folder.
  static const std::regex rule("[A-Za-z0-9_][A-Za-z0-9_. -]{0,63}\\.[Tt][A-Za-z0-9]?[Kk]");
  return std::regex_match(name, rule);
}

EarlyEnd exportPage(const PageExport& request) {
  const std::vector<std::string> boards = boardsIn(request.boards);
  if (const std::string problem = whyNot(request, boards); !problem.empty()) {
    return failed(2, problem);
  }
  std::error_code ec;
  const fs::path shelf = request.out / "boards";
  // Makes `out` too when it is missing, so the page's files below have a folder to go into.
  fs::create_directories(shelf, ec);
  if (ec) return failed(1, "cannot make " + printablePath(shelf) + ": " + ec.message());
  std::string why;
  for (const char* name : pageFiles) {
    if (!copyInto(request.page, request.out, name, why)) {
      return failed(1, "cannot copy " + std::string(name) + " into " + printablePath(request.out) +
                           ": " + why);
    }
  }
  // With boards cave.tbk and start.tbk, starting on the second, the index reads "start start.tbk",
  // "cave.tbk", "start.tbk", a line each.
  std::string index = "start " + request.start + "\n";
  for (const std::string& name : boards) {
    if (!copyInto(request.boards, shelf, name, why)) {
      return failed(
          1, "cannot copy " + printablePath(name) + " into " + printablePath(shelf) + ": " + why);
    }
    index += name + "\n";
  }
  if (!replaceFile(shelf, "index.txt", index, why)) {
    return failed(1, "cannot write " + printablePath(shelf / "index.txt") + ": " + why);
  }
  return {0,
          "The page is in " + printablePath(request.out) +
              ": put what is in it on any static web host.\n",
          ""};
}

}  // namespace tarn
