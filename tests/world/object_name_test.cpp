/*
 * Checks that an object is shown under the text after the @ on its script's first line, else under
 * its name field, both trimmed, and that numbers 0 and 11 give an empty name.
 */
#include "world/object_name.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarn {
namespace {

TEST(ShownObjectName, TheScriptsNameLineNamesTheObjectElseItsNameField) {
  struct Case {
    std::string what, field, firstLine;
    int lineCount;
    std::string shown;
  } cases[] = {
      {"a name line", "noname         ", "@Trader", 2, "Trader"},
      {"blanks around the name", "noname         ", "@  Old Wren  ", 1, "Old Wren"},
      {"an @ alone", "Gate           ", "@", 1, "Gate"},
      {"an @ and blanks", "Gate           ", "@   ", 1, "Gate"},
      {"no name line", "Gate           ", "#end", 1, "Gate"},
      {"a name line further down is none", "Gate           ", "", 3, "Gate"},
      {"the lines of an object without lines", "Gate           ", "@Ghost", 0, "Gate"},
      {"nothing names it", "               ", "#end", 1, ""},
      {"the name field without its padding", "  Mill Wheel   ", "", 0, "Mill Wheel"},
  };
  auto board = std::make_unique<Board>();
  for (const Case& c : cases) {
    board->objects[3].name = c.field;
    board->objects[3].lineCount = static_cast<int16_t>(c.lineCount);
    board->scriptLines[3][1] = c.firstLine;
    board->scriptLines[3][3] = "@Other";
    EXPECT_EQ(shownObjectName(*board, 3), c.shown) << c.what;
  }
  // Given a name so that the empty result shows 0 being turned away, not a blank field being read.
  board->objects[0].name = "Nobody";
  EXPECT_EQ(shownObjectName(*board, 0), "");
  EXPECT_EQ(shownObjectName(*board, 11), "");
}

}  // namespace
}  // namespace tarn
