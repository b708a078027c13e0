/*
 * Reads the build's target graph from a text file and holds the tree against it, giving one line
 * of text per breach and an empty list when all is in order. The graph comes first: the three
 * checks take it as an argument and keep nothing between calls. Two of them read the include lines
 * of the files and ask the same owner lookup which targets a file belongs to, one judging quoted
 * includes, the other angled ones. The third opens no source file and compares link lines with a
 * table written by hand. Paths are compared as text, so they are normalised wherever they enter.
 */
#include "include_order.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace tarn::layout {

namespace fs = std::filesystem;

namespace {

// Splits at runs of white space, so a line of blanks gives no words and the names and folders in
// the graph file must hold none.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool isHeader(const fs::path& file) {
  return file.extension() == ".h";
}

bool isSource(const fs::path& file) {
  return file.extension() == ".cpp" || isHeader(file);
}

// Which targets a file of the tree belongs to: a source file to the targets that compile it, a
// header to the targets of the source file of its name; anything else to its folder's library.
class Owners {
 public:
  // Turns the graph round, from target to sources into source to targets. A source that two
  // targets compile keeps both names. The keys are the normalised paths of readTargetGraph, so a
  // lookup must bring a normalised path too.
  explicit Owners(const TargetGraph& graph) : graph_(graph) {
    for (const auto& [name, target] : graph) {
      for (const fs::path& source : target.sources) bySource_[source].insert(name);
    }
  }

  std::set<std::string> of(const fs::path& file) const {
    // A header that a target lists among its sources is found here, before its name is tried with
    // another extension.
    if (const auto found = bySource_.find(file); found != bySource_.end()) return found->second;
    // A source that this build leaves out (the browser's, natively) is its folder's.
    if (!isHeader(file)) return folderLibrary(file.parent_path());
    // world/board.h is looked up as world/board.cpp and gets that file's targets; a header with no
    // such source falls to its folder's library.
    fs::path twin = file;
    twin.replace_extension(".cpp");
    if (const auto found = bySource_.find(twin); found != bySource_.end()) return found->second;
    return folderLibrary(file.parent_path());
  }

 private:
  std::set<std::string> folderLibrary(const fs::path& folder) const {
    std::vector<std::string> libraries;
    for (const auto& [name, target] : graph_) {
      if (target.library && target.folder == folder) libraries.push_back(name);
    }
    // A folder's only library owns it whatever its name; among several, only the one named like
    // the folder does.
    if (libraries.size() == 1) return {libraries.front()};
    for (const std::string& name : libraries) {
      if (name == folder.filename().string()) return {name};
    }
    // No owner can be told: findIncludeViolations then lets an include of the file pass, while
    // findSystemIncludeViolations reports the file for any front end's header.
    return {};
  }

  // Held by reference, so the graph must outlive this object.
  const TargetGraph& graph_;
  std::map<fs::path, std::set<std::string>> bySource_;
};

// A target, and every library its link line brings, directly or through other libraries.
std::set<std::string> reachableFrom(const TargetGraph& graph, const std::string& start) {
  // The start is in its own result, program or library, which lets a target include its own
  // headers.
  std::set<std::string> seen{start};
  std::vector<std::string> todo{start};
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    for (const std::string& used : graph.at(name).uses) {
      // Words of the link line that are no target of the graph, and targets that are no library,
      // are passed over, so graph.at above finds each name queued here. The insertion comes last
      // and succeeds once per name, so a circle of libraries ends too.
      if (graph.count(used) && graph.at(used).library && seen.insert(used).second) {
        todo.push_back(used);
      }
    }
  }
  return seen;
}

struct Include {
  std::string text;
  bool angled = false;
};

std::vector<Include> includesOf(const fs::path& file) {
  // Group 1 is the opening sign, group 2 the name. Blanks may stand around the #, but the line
  // must begin with it, so an include behind // is not taken; nor is one that names a macro.
  static const std::regex form(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::vector<Include> found;
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, form)) found.push_back({match[2], match[1] == "<"});
  }
  return found;
}

// Works on the text of the paths alone and writes forward slashes on every platform, so the
// messages read the same everywhere.
std::string shownPath(const fs::path& file, const fs::path& root) {
  return file.lexically_relative(root).generic_string();
}

// The allowed set holds the target itself, which is left out of the list: {world} for world gives
// "world may use nothing but itself", {game, world} for game gives "game may use world".
std::string ruleFor(const std::string& name, const std::set<std::string>& allowed) {
  std::string others;
  for (const std::string& library : allowed) {
    if (library == name) continue;
    others += (others.empty() ? "" : ", ") + library;
  }
  return name + " may use " + (others.empty() ? "nothing but itself" : others);
}

// The files checked as part of a target: its sources, and for a library its headers too.
std::set<fs::path> filesOf(const Target& target, const Owners& owners) {
  std::set<fs::path> files;
  for (const fs::path& source : target.sources) {
    // A listed source that is not on disk or has another extension is passed over.
    if (isSource(source) && fs::is_regular_file(source)) files.insert(source);
  }
  if (!target.library || !fs::is_directory(target.folder)) return files;
  // Looks in the folder itself, not below it. Where several libraries share a folder, the owner
  // lookup gives each header to the right one.
  for (const auto& entry : fs::directory_iterator(target.folder)) {
    if (isHeader(entry.path()) && owners.of(entry.path()).count(target.name)) {
      files.insert(entry.path());
    }
  }
  return files;
}

// Tries the including file's folder first, then the root. From world/board.cpp,
// "game/game_state.h" is tried as world/game/game_state.h and then found as game/game_state.h.
// Normalising turns "../world/board.h" into the form the owner lookup knows; an empty path means
// neither place has the file.
fs::path resolveInclude(const fs::path& root, const fs::path& from, const std::string& text) {
  const fs::path beside = (from.parent_path() / text).lexically_normal();
  if (fs::is_regular_file(beside)) return beside;
  const fs::path fromRoot = (root / text).lexically_normal();
  if (fs::is_regular_file(fromRoot)) return fromRoot;
  return {};
}

// The top folders that hold no source of the programs.
const std::set<std::string> apartFromThePrograms{"tests", "fuzz", "bench", "data", "docs"};

// The sources of the programs: everything but the tests, the fuzz harnesses, the benchmarks and
// the build folders.
std::vector<fs::path> productSources(const fs::path& root) {
  const std::set<std::string>& apart = apartFromThePrograms;
  std::vector<fs::path> files;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    // Any folder whose name begins with "build" is left out, build-debug as well as build. Files
    // that lie directly in the root are not looked at.
    if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") ||
        apart.count(name)) {
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      if (entry.is_regular_file() && isSource(entry.path())) {
        files.push_back(entry.path().lexically_normal());
      }
    }
  }
  return files;
}

// The system libraries that only their front end's libraries may include: SDL's are the
// window's, the speaker's, SDL's start and the module that holds them.
struct SystemHeader {
  // Compared with the beginning of the included name: "SDL" covers SDL.h and SDL2/SDL.h, while
  // "curses.h" does not cover ncurses.h, hence its own row.
  const char* prefix;
  const char* libraries;  // separated by ", "
};
constexpr SystemHeader systemHeaders[] = {
    {"SDL", "sdl_library, sdl_speaker, tarnwick-sdl, window_front_end"},
    {"curses.h", "terminal_front_end"},
    {"ncurses", "terminal_front_end"},
    {"term.h", "terminal_front_end"},
    {"emscripten", "browser_front_end"},
    {"zlib.h", "picture"},
};

// Compares whole names, one owner being enough. In "sdl_library, sdl_speaker" the first name ends
// at 11 and the next begins at 13; after the last name the end is the text's size, and adding 2
// carries the loop past it.
bool ownedByOneOf(const std::set<std::string>& owners, std::string_view libraries) {
  for (const std::string& owner : owners) {
    for (size_t at = 0; at <= libraries.size();) {
      const size_t end = std::min(libraries.find(", ", at), libraries.size());
      if (libraries.substr(at, end - at) == owner) return true;
      at = end + 2;
    }
  }
  return false;
}

// A library of the programs: one made in a folder of theirs.
bool isProductLibrary(const fs::path& root, const Target& target) {
  if (!target.library) return false;
  const fs::path relative = target.folder.lexically_relative(root);
  // The relative path is empty when the two cannot be related, as with one absolute and one
  // relative, and begins with ".." when the folder lies outside the tree.
  if (relative.empty() || *relative.begin() == "..") return false;
  return !apartFromThePrograms.count(relative.begin()->string());
}

}  // namespace

TargetGraph readTargetGraph(const fs::path& file) {
  TargetGraph graph;
  std::ifstream in(file);
  // Points into the map, whose elements stay in place as others are added. "sources" and "uses"
  // lines belong to the target named last before them; those ahead of any target are ignored.
  Target* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    const std::string kind = words.front();
    words.erase(words.begin());
    if (kind == "target" && words.size() == 3) {
      current = &graph[words[0]];
      current->name = words[0];
      // STATIC_LIBRARY and SHARED_LIBRARY both count, EXECUTABLE does not.
      current->library = words[1].find("LIBRARY") != std::string::npos;
      current->folder = fs::path(words[2]).lexically_normal();
    } else if (kind == "sources" && current) {
      for (const std::string& word : words) {
        const fs::path source(word);
        // Relative sources are meant from the target's folder, so the "target" line has to come
        // first. Several "sources" lines add up, whereas a later "uses" line replaces the earlier
        // one.
        current->sources.push_back(
            (source.is_absolute() ? source : current->folder / source).lexically_normal());
      }
    } else if (kind == "uses" && current) {
      current->uses = words;
    }
  }
  return graph;
}

std::vector<std::string> findIncludeViolations(const fs::path& root, const TargetGraph& graph) {
  const Owners owners(graph);
  // A set sorts the lines and merges equal ones, such as those of a header included twice in one
  // file.
  std::set<std::string> violations;
  for (const auto& [name, target] : graph) {
    // Worked out per target: a file that two targets compile is judged once for each, with that
    // target's own libraries.
    const std::set<std::string> allowed = reachableFrom(graph, name);
    for (const fs::path& file : filesOf(target, owners)) {
      for (const Include& include : includesOf(file)) {
        if (include.angled) continue;
        const fs::path header = resolveInclude(root, file, include.text);
        // Neither beside the file nor under the root, so it is no header of the tree that could be
        // judged.
        if (header.empty()) continue;
        const std::set<std::string> headerOwners = owners.of(header);
        if (headerOwners.empty()) continue;
        // One permitted owner is enough, since a header's source may be compiled into several
        // targets. If none is permitted, the message names the first in alphabetical order.
        const bool permitted = std::any_of(headerOwners.begin(), headerOwners.end(),
                                           [&](const std::string& o) { return allowed.count(o); });
        if (permitted) continue;
        violations.insert(shownPath(file, root) + " includes \"" + include.text + "\" of " +
                          *headerOwners.begin() + ", but " + ruleFor(name, allowed));
      }
    }
  }
  return {violations.begin(), violations.end()};
}

std::vector<std::string> findSystemIncludeViolations(const fs::path& root,
                                                     const TargetGraph& graph) {
  const Owners owners(graph);
  std::vector<std::string> violations;
  for (const fs::path& file : productSources(root)) {
    const std::set<std::string> fileOwners = owners.of(file);
    for (const Include& include : includesOf(file)) {
      if (!include.angled) continue;
      for (const SystemHeader& system : systemHeaders) {
        if (!include.text.starts_with(system.prefix) ||
            ownedByOneOf(fileOwners, system.libraries)) {
          continue;
        }
        violations.push_back(shownPath(file, root) + " includes <" + include.text +
                             ">, which only " + system.libraries + " may include");
      }
    }
  }
  // Folders are walked in no fixed order, so the lines are sorted to come out the same on every
  // run.
  std::sort(violations.begin(), violations.end());
  return violations;
}

std::vector<std::string> findUnintendedEdges(const fs::path& root, const TargetGraph& graph,
                                             const IntendedEdges& intended) {
  std::vector<std::string> problems;
  for (const auto& entry : intended) {
    if (!graph.count(entry.first)) {
      problems.push_back("the layout names " + entry.first + ", which the build does not make");
    }
  }
  for (const auto& [name, target] : graph) {
    if (!isProductLibrary(root, target)) continue;
    const auto meant = intended.find(name);
    // An unnamed library gets this one line; its links have nothing to be compared with.
    if (meant == intended.end()) {
      problems.push_back(name + " is a library the layout does not name");
      continue;
    }
    // Direct links only, unlike the include check, which follows them through. The set drops
    // repeated names and whatever is not a library of the programs.
    std::set<std::string> linked;
    for (const std::string& used : target.uses) {
      if (graph.count(used) && isProductLibrary(root, graph.at(used))) linked.insert(used);
    }
    for (const std::string& used : linked) {
      if (!meant->second.count(used))
        problems.push_back(name + " links " + used + ", which it is not meant to use");
    }
    for (const std::string& used : meant->second) {
      if (!linked.count(used))
        problems.push_back(name + " is meant to use " + used + " but does not link it");
    }
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

}  // namespace tarn::layout
