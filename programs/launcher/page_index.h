// boards/index.txt beside a browser's page: the files of the game folder that the page ships
// (boards, the help, the settings) and the board it starts on. The page's build writes one for
// the adventure, `tarnwick-play --export-page` one for a designer's boards; the page fetches the
// files it lists.
//
// The file is text, a line each: "tarnwick-page 1"; "start NAME", the board to start on; for
// the shipped adventure alone, "adventure NAME", whose game folder the page keeps under that
// name; then "file NAME" for every file, each once. A start board that is not among them is no
// reason to refuse the page: it then plays as a game folder without its start board does.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarn {

inline const std::string pageIndexPath = "boards/index.txt";
// The page fetches no more than this: far past any folder of boards.
inline constexpr size_t largestPageIndex = 64 * 1024;
// Nor a file it lists larger than this: far past any board, help or settings.
inline constexpr size_t largestListedFile = size_t{16} << 20;
inline constexpr size_t mostPageFiles = 1000;

struct PageIndex {
  std::string start;
  std::string adventure;  // empty for a designer's page
  std::vector<std::string> files;
};

// Whether the page takes the name as a board's: a plain name ending in .t?k. The pattern is an
// ECMAScript one, which the page's script takes too.
inline constexpr const char* exportedBoardNamePattern =
    "[A-Za-z0-9_][A-Za-z0-9_. -]{0,63}\\.[Tt][A-Za-z0-9]?[Kk]";
bool isExportedBoardName(const std::string& name);
// A plain name of a file the page fetches: letters, digits, "_", ".", "-" and blanks, not
// starting with a dot, at most 64 characters.
bool isPageFileName(const std::string& name);

std::string pageIndexText(const PageIndex& index);
// The index, or why its text is refused.
std::variant<PageIndex, std::string> readPageIndex(std::string_view text);

// The name of the game folder the page keeps in the browser's storage: the adventure's own, or
// one of a page of a designer's boards, named by the page's path on its host and its files, so
// that two such pages on one host keep their games apart.
std::string pageFolderName(const PageIndex& index, std::string_view pagePath);

}  // namespace tarn
