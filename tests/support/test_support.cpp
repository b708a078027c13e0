/*
 * Sets up what a test needs and takes it down again: temporary folders, a changed working folder
 * or environment, and files with exact bytes. The guard classes undo their work in their
 * destructors, so leaving the scope is enough, even after a failed check. A board plan is turned
 * into lines of padded numbers and text, joined with CR LF and written unchanged in binary mode.
 */
#include "test_support.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tarn::test {

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so path_ is taken from the pattern only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights come back first, or a folder that a test had locked could not be emptied. Errors
  // go to `ignored` because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

InTempDir::InTempDir() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir_.path());
}

InTempDir::~InTempDir() {
  std::error_code ignored;
  // This body runs before dir_ is destroyed, so the process has left the folder when it is
  // removed.
  std::filesystem::current_path(previous_, ignored);
}

EnvironmentChange::~EnvironmentChange() {
  // Newest first, so a variable changed twice ends at its first value: from "1", setting "2" then
  // "3" saves "1" and "2", and undoing gives "2", then "1".
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      unsetenv(it->first.c_str());
    }
  }
}

void EnvironmentChange::set(const char* name, const std::string& value) {
  save(name);
  setenv(name, value.c_str(), 1);
}

void EnvironmentChange::unset(const char* name) {
  save(name);
  unsetenv(name);
}

void EnvironmentChange::save(const char* name) {
  const char* old = std::getenv(name);
  // An empty optional marks a variable that was not set, which differs from one set to "".
  saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

namespace {
std::string num(int value) {
  // A sign column, the digits and one blank: 7 gives " 7 " and -7 gives "-7 ".
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  return text;
}
}  // namespace

std::string BoardPlan::text() const {
  std::vector<std::string> lines = {" 1.71 ",    title,          num(startX), num(startY),
                                    num(health), num(maxHealth), num(ammo),   num(score)};
  for (int key : keys) lines.push_back(num(key));
  std::vector<std::array<int, 3>> grid(boardWidth * boardHeight, {TerrainKind::Space, 0, 0});
  for (const CellAt& c : cells) {
    // A plan's cell off the grid is a slip of the test's own, never a board.
    if (!onBoard(c.x, c.y)) throw std::invalid_argument("a plan's cell is off the board");
    // Coordinates count from 1 and rows are stored whole: with 78 columns, cell (3, 2) lands at 1
    // * 78 + 2 = 80.
    grid[(c.y - 1) * boardWidth + (c.x - 1)] = {c.kind, c.foreground, c.background};
  }
  for (const auto& cell : grid) {
    for (int value : cell) lines.push_back(num(value));
  }
  lines.push_back(num(static_cast<int>(creatures.size())));
  for (const CreatureAt& c : creatures) {
    for (int value : {c.kind, c.x, c.y, c.foreground, c.background, c.reserved1, c.reserved2}) {
      lines.push_back(num(value));
    }
  }
  lines.push_back(num(static_cast<int>(items.size())));
  for (const ItemAt& i : items) {
    for (int value : {i.kind, i.x, i.y, i.foreground, i.background}) lines.push_back(num(value));
  }
  lines.push_back(num(static_cast<int>(objects.size())));
  for (const ObjectAt& o : objects) {
    std::string name = o.name;
    // Pads or cuts the name to exactly 15 characters.
    name.resize(15, ' ');
    lines.push_back(name);
    for (int value :
         {o.x, o.y, o.foreground, o.background, o.glyph, static_cast<int>(o.lines.size())}) {
      lines.push_back(num(value));
    }
    for (const std::string& line : o.lines) lines.push_back(line);
  }
  return crlfLines(lines);
}

std::string BoardPlan::writeTo(const std::string& path) const {
  writeFile(path, text());
  return path;
}

}  // namespace tarn::test
