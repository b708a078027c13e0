/*
 * Fits the shipped help to a designer's boards by working on it as a list of lines. exportedHelp
 * splits the text, swaps the opening of the index and the whole Start topic for newly built lines,
 * and joins everything again with the line ending it found. If either part cannot be found, the
 * shipped text comes back unchanged.
 */
#include "exported_help.h"

#include <algorithm>

#include "world/text_values.h"

namespace tarn {

namespace {

// The help's topics show this many columns; a topic holds at most 100 lines.
constexpr size_t helpWidth = 56;
// Keeps the Start topic within its 100 lines: 7 lines before the list, 80 boards, one line for the
// rest and 6 closing lines make 94.
constexpr size_t listedBoards = 80;

// A line end at the very end of the text adds no empty line: "a\nb\n" and "a\nb" both give two
// lines.
std::vector<std::string> linesOf(std::string_view text, std::string_view lineEnd) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find(lineEnd);
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + lineEnd.size());
  }
  return lines;
}

// A help value: quoted when it holds a comma, as the help's reader takes values. A title's
// quotes and control characters would end or break the value: they are shown otherwise.
std::string helpValue(std::string line) {
  for (char& c : line) {
    if (c == '"') c = '\'';
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  // Cut before the quotes go on, so the closing quote is never lost; a quoted value may thus be 58
  // characters long.
  if (line.size() > helpWidth) line.resize(helpWidth);
  return line.find(',') == std::string::npos ? line : "\"" + line + "\"";
}

// A highlighted line of the list: the file's name, then its title.
std::string boardLine(const ExportedBoard& board) {
  std::string name = board.name;
  // Titles line up in a column after names of up to 13 characters; a longer name still gets one
  // space before its title.
  name.resize(std::max<size_t>(name.size() + 1, 14), ' ');
  return helpValue("&" + name + board.title);
}

std::vector<std::string> boardList(const std::vector<ExportedBoard>& boards) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < boards.size() && i < listedBoards; ++i) {
    lines.push_back(boardLine(boards[i]));
  }
  // With 85 boards, 80 are listed and this line says "and 5 more boards."
  if (boards.size() > listedBoards) {
    lines.push_back("and " + std::to_string(boards.size() - listedBoards) + " more boards.");
  }
  return lines;
}

std::vector<std::string> indexOpening(const std::vector<ExportedBoard>& boards) {
  std::vector<std::string> lines = {helpValue("The game starts on this board, and goes on where"),
                                    "you left it when you come back. F2 and O open any", "board."};
  if (!boards.empty()) lines.push_back(boardLine(boards.front()));
  return lines;
}

std::vector<std::string> startTopic(const std::vector<ExportedBoard>& boards) {
  std::vector<std::string> lines = {"$Start",
                                    "&GETTING STARTED",
                                    helpValue("The game starts on the first board below, and when"),
                                    helpValue("you leave it (F2 and X, or closing the game) it is"),
                                    "kept: the next time it goes on where you were. F2 and O",
                                    "open any board. The boards of this adventure:",
                                    ""};
  for (std::string& line : boardList(boards)) lines.push_back(std::move(line));
  lines.insert(lines.end(),
               {"", "!Symbols;What the symbols are", "!Moving;Moving and the keys of the game",
                "!Menu;The menu (F2)", "!Index;Back to the index", "*"});
  return lines;
}

using Lines = std::vector<std::string>;

// The index's opening: the lines after its heading, up to its first empty line.
bool replaceIndexOpening(Lines& lines, const Lines& opening) {
  const auto topic = std::find(lines.begin(), lines.end(), "$Index");
  if (topic == lines.end() || topic + 2 > lines.end()) return false;
  // Steps over the topic's name and its heading, which both stay.
  const auto from = topic + 2;
  const auto to = std::find(from, lines.end(), "");
  // erase makes the earlier iterators invalid, so the insertion uses the one it returns. The empty
  // line that ends the opening is kept.
  lines.insert(lines.erase(from, to), opening.begin(), opening.end());
  return true;
}

// The topic from its "$Start" to its closing "*".
bool replaceStartTopic(Lines& lines, const Lines& topic) {
  const auto from = std::find(lines.begin(), lines.end(), "$Start");
  const auto to = std::find(from, lines.end(), "*");
  // One test covers both searches: without a "$Start", the second search begins at the end and
  // stays there.
  if (to == lines.end()) return false;
  // The old "*" goes too, since the new topic brings its own.
  lines.insert(lines.erase(from, to + 1), topic.begin(), topic.end());
  return true;
}

}  // namespace

std::string boardTitleOf(const std::string& boardText) {
  ValueReader in(boardText);
  float version = 0;
  std::string title;
  if (!in.readReal(version) || !in.readBoardText(title)) return "";
  return title;
}

std::string exportedHelp(std::string_view shippedHelp, const std::vector<ExportedBoard>& boards) {
  const std::string_view lineEnd =
      shippedHelp.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  Lines lines = linesOf(shippedHelp, lineEnd);
  if (!replaceIndexOpening(lines, indexOpening(boards)) ||
      !replaceStartTopic(lines, startTopic(boards))) {
    // The index may already be replaced when the Start topic turns out to be missing, so the
    // untouched input is returned and not the lines.
    return std::string(shippedHelp);
  }
  std::string help;
  for (const std::string& line : lines) help += line + std::string(lineEnd);
  return help;
}

}  // namespace tarn
