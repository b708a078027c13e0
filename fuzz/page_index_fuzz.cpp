// boards/index.txt beside the browser's page, as a host may serve it: the page's reader refuses
// what is broken, takes only plain names, and an index it takes is written out and read back the
// same, into a game folder of a plain name.
#include <regex>
#include <string>
#include <variant>

#include "harness.h"
#include "programs/launcher/page_index.h"

namespace tarn::fuzz {

void runInput(std::string_view input) {
  const auto read = readPageIndex(input);
  const PageIndex* index = std::get_if<PageIndex>(&read);
  if (index == nullptr) {
    require(!std::get<std::string>(read).empty(), "a refusal says why");
    return;
  }
  require(isExportedBoardName(index->start), "a start board of no board's name");
  require(index->files.size() <= mostPageFiles, "too many files");
  for (const std::string& name : index->files) require(isPageFileName(name), "a name not plain");
  const auto again = readPageIndex(pageIndexText(*index));
  const PageIndex* same = std::get_if<PageIndex>(&again);
  require(same && same->start == index->start && same->adventure == index->adventure &&
              same->files == index->files,
          "an index reads back otherwise");
  static const std::regex plainFolder("[a-z0-9-]{1,32}");
  require(std::regex_match(pageFolderName(*index, input), plainFolder), "a game folder's name");
}

}  // namespace tarn::fuzz
