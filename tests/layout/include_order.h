// The include-order rule: a source file includes headers of its own target and of the libraries
// its target links, directly or through them, and nothing else of the tree; the system libraries
// of the front ends are included in their own folders only.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarn::layout {

struct Target {
  std::string name;
  bool library = false;
  std::filesystem::path folder;
  std::vector<std::filesystem::path> sources;  // absolute
  std::vector<std::string> uses;               // the link line, as written
};

using TargetGraph = std::map<std::string, Target>;

// Reads the build's target_graph.txt ("target NAME TYPE FOLDER", "sources ...", "uses ...").
TargetGraph readTargetGraph(const std::filesystem::path& file);

// One line per include that breaks the rule: the file, the include and the rule it breaks.
std::vector<std::string> findIncludeViolations(const std::filesystem::path& root,
                                               const TargetGraph& graph);

// One line per system header of a front end included outside its library.
std::vector<std::string> findSystemIncludeViolations(const std::filesystem::path& root,
                                                     const TargetGraph& graph);

// Each library of the programs, and the libraries of the programs its link line is meant to
// name: the layout as it was designed, written by hand.
using IntendedEdges = std::map<std::string, std::set<std::string>>;

// One line per way the build's graph leaves the intended layout: a library of the programs that
// the layout does not name, a link to a library of the programs that it does not mean, and a
// link that it means and the build lacks. The tests', fuzz harnesses' and benchmarks' own
// libraries are theirs.
std::vector<std::string> findUnintendedEdges(const std::filesystem::path& root,
                                             const TargetGraph& graph,
                                             const IntendedEdges& intended);

}  // namespace tarn::layout
