#include <algorithm>

#include "editor_fixture.h"

namespace tarn::test {
namespace {

class ObjectList : public EditorTest {
 protected:
  InTempDir folder;

  // Three objects in slots 1..3 of the file; the editor adds its empty slots 4..10. The first is
  // named by its script's "@" line, as the editor's new objects are, the others by their name.
  void openThreeObjects() {
    BoardPlan plan;
    plan.startX = 5;
    plan.startY = 5;
    plan.objects = {{"noname", 30, 4, 11, 0, 65, {"@ Sage", "#end"}},
                    {"Gate", 12, 9, 14, 0, 8, {"#end"}},
                    {"Mute", 70, 13, 15, 0, 2, {}}};
    openPlan(plan);
  }
  std::vector<std::string> listRows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(shownRow(row, 11, 70));
    return rows;
  }
};

// A list row as the window shows it: the marker, then the line 59 characters wide (the text is
// UTF-8).
std::string listed(char marker, const std::string& line) {
  // Counts characters, not bytes, by passing over UTF-8 continuation bytes: "◘" has three bytes
  // but fills one cell. The line may have at most 59 characters, as the unsigned difference below
  // cannot go negative.
  const size_t shown =
      std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
  std::string row(1, marker);
  row += line;
  row.append(59 - shown, ' ');
  return row;
}

TEST_F(ObjectList, ListsSlotNamePositionCharacterAndLinesOfTheObjectsInUse) {
  startIdle();
  openThreeObjects();
  press({"j"});
  resumeIdle();
  EXPECT_EQ(listRows(5, 8),
            (std::vector<std::string>{listed('>', " 1  Sage             at 30,  4   A     2 lines"),
                                      listed(' ', " 2  Gate             at 12,  9   ◘     1 line"),
                                      listed(' ', " 3  Mute             at 70, 13   ☻     0 lines"),
                                      listed(' ', "")}))
      << "the empty slots are not listed";
  EXPECT_EQ(cellAt(4, 10).character, 218);
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
}

TEST_F(ObjectList, EnterOpensTheTopRowsObjectWhereItStands) {
  startIdle();
  openThreeObjects();
  press({"j", keys::Down, keys::Enter});
  resumeIdle();  // stops in the character picker of the object on the cell
  EXPECT_EQ(display().cursorX, 12);
  EXPECT_EQ(display().cursorY, 9);
  EXPECT_EQ(cellAt(4, 60).character, 218) << "the character picker is open";
  press({keys::Enter, keys::Enter, "!", keys::Esc});
  resumeIdle();
  EXPECT_EQ(board().scriptLines[2][1], "!#end");
  EXPECT_EQ(board().scriptLines[1][1], "@ Sage");
  EXPECT_EQ(brush().objectName, "Gate           ") << "as Enter on its cell does";
  EXPECT_EQ(boardCell(12, 9), cellOf(197, 31, 1));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
}

TEST_F(ObjectList, EscClosesTheListOntoTheBoardView) {
  startIdle();
  openThreeObjects();
  press({keys::Right});
  resumeIdle();
  const std::vector<std::string> view = dumpRows(screen, gamePage, 1, 15);
  press({"j", keys::Down, keys::Down, keys::Down, keys::Enter, "x", keys::Esc});
  resumeIdle();
  EXPECT_EQ(dumpRows(screen, gamePage, 1, 15), view) << "Enter on an empty row did nothing";
  EXPECT_EQ(display().cursorX, 6);
  EXPECT_EQ(board().scriptLines[1][1], "@ Sage");
}

TEST_F(ObjectList, ABoardWithoutObjectsListsNothing) {
  startIdle();
  press({"j", keys::Enter});
  resumeIdle();  // stops in the list
  EXPECT_EQ(listRows(5, 5), std::vector<std::string>{listed('>', "")});
  press({"j", keys::Esc, keys::Right});
  resumeIdle();
  EXPECT_EQ(display().cursorX, 40) << "Esc closed the list, not the editor";
}

}  // namespace
}  // namespace tarn::test
