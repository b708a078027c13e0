// A path in the launcher's lines: nothing in it may act on the terminal, in a UTF-8 terminal or
// one that takes the bytes 0x80-0x9F as controls, and characters that are no controls stay.
#include "programs/launcher/printable_path.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

TEST(PrintablePath, ControlsAndBrokenCharactersBecomeQuestionMarks) {
  const struct {
    std::string path, shown;
  } cases[] = {
      {"/home/ann/games", "/home/ann/games"},
      {"/tmp/a\x1b[2Jb", "/tmp/a?[2Jb"},    // ESC
      {"/tmp/a\tb\nc\x7f", "/tmp/a?b?c?"},  // C0 and DEL
      {"/tmp/\x9b"
       "2J",
       "/tmp/?2J"},  // a lone C1 byte: CSI in an 8-bit terminal
      {"/tmp/\xc2\x9b"
       "2J",
       "/tmp/?2J"},                                        // CSI as a UTF-8 character
      {"/tmp/\xc2\x85", "/tmp/?"},                         // NEL
      {"/home/jos\xc3\xa9", "/home/jos\xc3\xa9"},          // é
      {"/tmp/\xc2\xa0", "/tmp/\xc2\xa0"},                  // the first character past C1
      {"/tmp/\xe2\x82\xac", "/tmp/\xe2\x82\xac"},          // €, whose bytes hold 0x82
      {"/tmp/\xf0\x9f\x8c\xb2", "/tmp/\xf0\x9f\x8c\xb2"},  // a tree, four bytes
      {"/tmp/\xc1\x9b", "/tmp/??"},                        // CSI written overlong
      {"/tmp/\xe0\x82\x9b", "/tmp/???"},                   // and again, in three bytes
      {"/tmp/\xed\xa0\x80", "/tmp/???"},                   // a surrogate
      {"/tmp/\xe2\x82", "/tmp/??"},                        // cut short
      {"/tmp/\xff", "/tmp/?"},
  };
  for (const auto& c : cases) EXPECT_EQ(printablePath(c.path), c.shown) << c.shown;
}

}  // namespace
}  // namespace tarn
