// The libraries' order as the build links them, held against every include of the tree.
#include "include_order.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_support.h"

namespace tarn::layout {
namespace {

namespace fs = std::filesystem;

// An empty list gives "", so a failed comparison with "" prints the offending lines themselves.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeOrder, EveryIncludeIsOfALibraryItsTargetLinks) {
  const TargetGraph graph = readTargetGraph(TARNWICK_TARGET_GRAPH);
  // A graph file that cannot be opened reads as an empty graph, in which no include can break the
  // rule. Without this check the test would then pass having looked at nothing.
  ASSERT_TRUE(graph.count("world") && graph.count("screen") && graph.count("tarnwick"));
  EXPECT_EQ(joined(findIncludeViolations(TARNWICK_SOURCE_DIR, graph)), "");
}

TEST(IncludeOrder, SystemLibrariesAreIncludedOnlyByTheirFrontEnds) {
  const TargetGraph graph = readTargetGraph(TARNWICK_TARGET_GRAPH);
  EXPECT_EQ(joined(findSystemIncludeViolations(TARNWICK_SOURCE_DIR, graph)), "");
}

TEST(IncludeOrder, TheCoreNeedsNothingAboveIt) {
  const TargetGraph graph = readTargetGraph(TARNWICK_TARGET_GRAPH);
  // Compares the link line word for word and in order, so even a system library added to it fails
  // here, which the comparison with the intended layout would let by.
  EXPECT_EQ(graph.at("world").uses, std::vector<std::string>{});
  EXPECT_EQ(graph.at("screen").uses, std::vector<std::string>{"sound"});
}

// Which library of the programs may use which, as the layout is meant to be (README, "Layout"):
// the core below, the drawing on it, the shell and the game above, the keeping of games on the
// game and the scripts on that (#win keeps the best scores), the front ends apart (the window
// and SDL's sound in the module that the programs load), and the programs' own on top.
const IntendedEdges intendedLayout = {
    {"world", {}},
    {"sound", {}},
    {"screen", {"sound"}},
    {"view", {"screen", "world"}},
    {"picture", {"screen", "world"}},
    {"terminal_front_end", {"screen"}},
    {"sdl_library", {}},
    {"window_front_end", {"picture", "screen", "sdl_library"}},
    {"system_speaker", {"sound"}},
    {"sdl_speaker", {"screen", "sdl_library", "sound"}},
    {"sdl_loader", {"screen", "sound"}},
    {"tarnwick-sdl", {"sdl_loader", "sdl_speaker", "window_front_end"}},
    {"browser_front_end", {"picture", "screen"}},
    {"headless_front_end", {"screen"}},
    {"front_end", {"screen", "sdl_loader", "system_speaker", "terminal_front_end"}},
    {"shell", {"view"}},
    {"game", {"shell"}},
    {"script_language", {"world"}},
    {"scripts", {"script_language", "persistence"}},
    {"persistence", {"game"}},
    {"editor", {"script_language", "shell"}},
    {"launcher", {"world"}},
    {"game_options", {"scripts", "headless_front_end"}},
    {"sample_boards", {"world"}},
};

TEST(IncludeOrder, TheLinkLinesAreTheIntendedLayout) {
  const TargetGraph graph = readTargetGraph(TARNWICK_TARGET_GRAPH);
  // Holds in both directions: a link added to or dropped from the build between two libraries of
  // the programs needs the same change in the table above.
  EXPECT_EQ(joined(findUnintendedEdges(TARNWICK_SOURCE_DIR, graph, intendedLayout)), "");
}

// A small tree of two libraries in which each rule is broken once.
class PlantedInclude : public ::testing::Test {
 protected:
  // world links nothing and game links world, so the include of world/board.h in game is allowed
  // and the two from world into game are not. saturate.h and tunes.h have no source of their name
  // and reach their library through the folder. The graph stream closes at the end of this method,
  // so its text is on disk before a test reads it or adds to it.
  void SetUp() override {
    root_ = scratch_.path();
    write("world/board.h", "#pragma once\n");
    write("world/board.cpp", "#include \"board.h\"\n#include \"game/game_state.h\"\n");
    write("game/game_state.h", "#pragma once\n#include \"world/board.h\"\n");
    write("game/game_state.cpp", "#include \"game_state.h\"\n#include <SDL.h>\n");
    write("game/tunes.h", "#pragma once\n");
    write("world/saturate.h", "#pragma once\n#include \"game/tunes.h\"\n");
    std::ofstream graph(root_ / "graph.txt");
    graph << "target world STATIC_LIBRARY " << (root_ / "world").string() << "\n"
          << "sources board.cpp\nuses\n"
          << "target game STATIC_LIBRARY " << (root_ / "game").string() << "\n"
          << "sources game_state.cpp\nuses world\n";
  }

  // An output stream makes no folders, so they are made first; the unnamed stream closes at the
  // end of its statement.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }

  test::TempDir scratch_;
  fs::path root_;
};

TEST_F(PlantedInclude, IsNamedWithItsFileAndRule) {
  const TargetGraph graph = readTargetGraph(root_ / "graph.txt");
  // The includes of board.h and game_state.h from their own sources and of world/board.h from game
  // give no line, and the angled SDL.h belongs to the other check.
  EXPECT_EQ(joined(findIncludeViolations(root_, graph)),
            "world/board.cpp includes \"game/game_state.h\" of game, but world may use nothing "
            "but itself\n"
            "world/saturate.h includes \"game/tunes.h\" of game, but world may use nothing but "
            "itself\n");
}

TEST_F(PlantedInclude, ALinkTheLayoutDoesNotMeanIsNamed) {
  // Appended, so the two targets of SetUp stay. The new folders need not exist, as this check
  // looks only at the paths in the graph. helpers lies under tests and is never reported, though
  // it links game and world.
  std::ofstream(root_ / "graph.txt", std::ios::app)
      << "target editor STATIC_LIBRARY " << (root_ / "editor").string() << "\n"
      << "sources editor.cpp\nuses game\n"
      << "target helpers STATIC_LIBRARY " << (root_ / "tests/support").string() << "\n"
      << "sources helpers.cpp\nuses game world\n";
  const TargetGraph graph = readTargetGraph(root_ / "graph.txt");
  // Gives one line of three kinds: editor has no row, game lacks its link to sound, and sound is
  // no target. The link from editor to game is not reported, because an unnamed library's links
  // are not compared.
  const IntendedEdges intended = {{"world", {}}, {"game", {"world", "sound"}}, {"sound", {}}};
  EXPECT_EQ(joined(findUnintendedEdges(root_, graph, intended)),
            "editor is a library the layout does not name\n"
            "game is meant to use sound but does not link it\n"
            "the layout names sound, which the build does not make\n");
  // Now editor matches its row, and the link from game to world is the one left over.
  const IntendedEdges world = {{"world", {}}, {"game", {}}, {"editor", {"game"}}};
  EXPECT_EQ(joined(findUnintendedEdges(root_, graph, world)),
            "game links world, which it is not meant to use\n");
}

TEST_F(PlantedInclude, ASystemHeaderOutsideItsFrontEndIsNamed) {
  const TargetGraph graph = readTargetGraph(root_ / "graph.txt");
  // game_state.cpp belongs to game alone, which is not in SDL's row. The message repeats that
  // row's list as it is written in the table.
  EXPECT_EQ(
      joined(findSystemIncludeViolations(root_, graph)),
      "game/game_state.cpp includes <SDL.h>, which only sdl_library, sdl_speaker, tarnwick-sdl, "
      "window_front_end may include\n");
}

}  // namespace
}  // namespace tarn::layout
