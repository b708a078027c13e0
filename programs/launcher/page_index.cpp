/*
 * Turns a page's index into text and back, and names the folder the page keeps its games in.
 * Reading checks the size and the whole first line, then hands each later line to one parser that
 * fills a PageIndex, and the first problem ends it. Writing checks nothing, so names must already
 * meet the two name rules for the text to be read back.
 */
#include "page_index.h"

#include <algorithm>
#include <cstdint>
#include <regex>

#include "world/fnv_hash.h"
#include "world/text_lines.h"

namespace tarn {

namespace {

const std::string header = "tarnwick-page 1";
const std::regex adventureName("[a-z0-9][a-z0-9-]{0,31}");

// The words passed in end with a blank, so "starter x" does not match "start ". A line shorter
// than the word fails too, and `rest` is set only on a match.
bool startsWith(std::string_view line, std::string_view word, std::string& rest) {
  if (line.substr(0, word.size()) != word) return false;
  rest = std::string(line.substr(word.size()));
  return true;
}

// One line of the index into it; "" when it is one of its lines.
std::string takeLine(std::string_view line, PageIndex& index) {
  std::string value;
  if (startsWith(line, "start ", value)) {
    // No accepted name is empty, so an empty field means that none was given yet.
    if (!index.start.empty()) return "it names two start boards";
    if (!isExportedBoardName(value)) return "its start board has no board's name";
    index.start = value;
  } else if (startsWith(line, "adventure ", value)) {
    if (!index.adventure.empty()) return "it names two adventures";
    if (!std::regex_match(value, adventureName)) return "its adventure's name is not plain";
    index.adventure = value;
  } else if (startsWith(line, "file ", value)) {
    if (!isPageFileName(value)) return "a file has no plain name";
    if (std::find(index.files.begin(), index.files.end(), value) != index.files.end()) {
      return "it lists a file twice";
    }
    // Tested before the push, so the list can reach mostPageFiles and only the next name is
    // refused.
    if (index.files.size() == mostPageFiles) return "it lists too many files";
    index.files.push_back(value);
  } else {
    return "it has a line it does not know";
  }
  return "";
}

}  // namespace

bool isExportedBoardName(const std::string& name) {
  static const std::regex rule(exportedBoardNamePattern);
  return std::regex_match(name, rule);
}

bool isPageFileName(const std::string& name) {
  static const std::regex rule("[A-Za-z0-9_][A-Za-z0-9_. -]{0,63}");
  return std::regex_match(name, rule);
}

std::string pageIndexText(const PageIndex& index) {
  std::string text = header + "\nstart " + index.start + "\n";
  if (!index.adventure.empty()) text += "adventure " + index.adventure + "\n";
  for (const std::string& name : index.files) text += "file " + name + "\n";
  return text;
}

std::variant<PageIndex, std::string> readPageIndex(std::string_view text) {
  if (text.size() > largestPageIndex) return "it is too large";
  const std::vector<std::string_view> lines = textLines(text);
  if (lines.empty() || lines.front() != header) return "it is no page's index of this version";
  PageIndex index;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (std::string problem = takeLine(lines[i], index); !problem.empty()) return problem;
  }
  // Checked after the loop because the lines below the header may come in any order.
  if (index.start.empty()) return "it names no start board";
  return index;
}

std::string pageFolderName(const PageIndex& index, std::string_view pagePath) {
  if (!index.adventure.empty()) return index.adventure;
  std::string key(pagePath);
  // No listed name holds a newline, so files "a" and "b" give another key than a file "ab". Order
  // counts as well: adding, renaming or reordering files changes the folder's name.
  for (const std::string& name : index.files) key += "\n" + name;
  static const char digits[] = "0123456789abcdef";
  std::string name = "tarnwick-";
  // Takes the lowest four bits first, so a hash ending in 2f starts the digits with "f2"; there
  // are sixteen digits even when the hash has leading zeros.
  for (uint64_t hash = fnv1aHash(key), i = 0; i < 16; ++i, hash >>= 4) name += digits[hash & 15];
  return name;
}

}  // namespace tarn
