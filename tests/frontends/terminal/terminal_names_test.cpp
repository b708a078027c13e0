// The TERM an unusable terminal's message suggests.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontends/terminal/terminal_names.h"

namespace tarn {
namespace {

// Checks termToTry against made-up sets of installed entries, and terminfoInstalled against the
// terminfo entries of the machine that runs the tests, which must have xterm and vt100.
TEST(TermToTry, TheFirstInstalledThatFitsWhereTheProgramRuns) {
  const std::set<std::string> all = {"tmux-256color",  "screen-256color", "screen",
                                     "xterm-256color", "xterm",           "vt100"};
  const auto among = [](const std::set<std::string>& installed) {
    return [installed](const std::string& name) { return installed.contains(name); };
  };
  EXPECT_EQ(termToTry("xterm-kitty", false, false, among(all)), "xterm-256color");
  EXPECT_EQ(termToTry("xterm-kitty", true, false, among(all)), "tmux-256color");
  EXPECT_EQ(termToTry("xterm-kitty", false, true, among(all)), "screen-256color");
  // The terminal already in use is not suggested again, so the next in line is given.
  EXPECT_EQ(termToTry("tmux-256color", true, false, among(all)), "screen-256color");
  EXPECT_EQ(termToTry("", false, false, among({"xterm"})), "xterm");
  // The one installed entry is the current one, so the answer falls back to vt100 although the set
  // lacks it.
  EXPECT_EQ(termToTry("xterm-256color", false, false, among({"xterm-256color"})), "vt100");
  EXPECT_EQ(termToTry("foo", false, false, among({})), "vt100");
}

TEST(TermToTry, TheSystemsOwnEntriesAreFound) {
  EXPECT_TRUE(terminfoInstalled("xterm"));
  EXPECT_TRUE(terminfoInstalled("vt100"));
  EXPECT_FALSE(terminfoInstalled("no-such-terminal-anywhere"));
  // Ending in an installed name is not enough when a path stands before it.
  EXPECT_FALSE(terminfoInstalled("../x/xterm"));
  EXPECT_FALSE(terminfoInstalled(""));
}

}  // namespace
}  // namespace tarn
