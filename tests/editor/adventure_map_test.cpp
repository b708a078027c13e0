#include "editor/adventure_map.h"

#include <fstream>

#include "editor_fixture.h"

namespace tarn::test {
namespace {

BoardPlan boardSending(const std::string& title,
                       std::vector<std::pair<std::string, std::string>> senders) {
  BoardPlan plan;
  plan.title = title;
  int x = 10;
  for (const auto& [object, target] : senders) {
    plan.objects.push_back({object, x++, 5, 15, 0, 1, {";touch", "#board " + target, "#end"}});
  }
  return plan;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(AdventureMap, ListsTheBoardsInRouteOrderWithTheirLinks) {
  InTempDir folder;
  boardSending("Gate", {{"Porter", "yard"}}).writeTo("start.tbk");
  boardSending("Yard", {{"Groom", "hall.tmk"}, {"Child", "start"}}).writeTo("yard.tbk");
  boardSending("Hall", {{"Steward", "cellar"}}).writeTo("hall.tmk");
  boardSending("Attic", {{"Ghost", "yard"}}).writeTo("attic.tbk");
  std::ofstream("notes.txt") << "not a board";
  EXPECT_EQ(joined(adventureMapLines(readAdventureMap("."))),
            "start.tbk  Gate\n"
            "  -> yard.tbk  (Porter)\n"
            "  <- yard.tbk\n"
            "yard.tbk  Yard\n"
            "  -> hall.tmk  (Groom)\n"
            "  -> start.tbk  (Child)\n"
            "  <- start.tbk\n"
            "  <- attic.tbk\n"
            "hall.tmk  Hall\n"
            "  -> cellar  (Steward)  missing\n"
            "  <- yard.tbk\n"
            "attic.tbk  Attic  (nothing leads here)\n"
            "  -> yard.tbk  (Ghost)\n");
}

TEST(AdventureMap, NamesTheObjectsByTheirScriptsNameLine) {
  InTempDir folder;
  BoardPlan gate;
  gate.objects = {{"noname", 10, 5, 15, 0, 1, {"@Porter", ";touch", "#board yard", "#end"}}};
  gate.writeTo("start.tbk");
  boardSending("Yard", {}).writeTo("yard.tbk");
  const std::vector<MapBoard> boards = readAdventureMap(".");
  ASSERT_EQ(boards.size(), 2u);
  ASSERT_EQ(boards[0].sendsTo.size(), 1u);
  EXPECT_EQ(boards[0].sendsTo[0].objectName, "Porter");
}

TEST(AdventureMap, WithoutAStartBoardTheRouteBeginsWhereNothingLeads) {
  InTempDir folder;
  boardSending("One", {{"A", "two"}}).writeTo("one.tbk");
  boardSending("Two", {}).writeTo("two.tbk");
  const std::vector<MapBoard> boards = readAdventureMap(".");
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0].file, "one.tbk");
  EXPECT_TRUE(boards[0].reached && boards[1].reached);
}

class MapWindow : public EditorTest {
 protected:
  InTempDir folder;
  void SetUp() override {
    boardSending("Gate", {{"Porter", "yard"}}).writeTo("start.tbk");
    boardSending("Yard", {}).writeTo("yard.tbk");
  }
};

TEST_F(MapWindow, EnterOpensTheBoardOnTheTopRow) {
  startIdle();
  press({"m", keys::Down, keys::Down, keys::Enter});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Yard");
}

TEST_F(MapWindow, UnsavedChangesAreKeptWhenTheDesignerGoesOn) {
  startIdle();
  press({" ", "m", keys::Enter, "n"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Room");
  EXPECT_EQ(note(), "Not opened: the board has unsaved changes");
  EXPECT_FALSE(std::filesystem::exists("unsaved.tmk"));
  press({"m", keys::Enter, "y"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Gate");
  EXPECT_EQ(note(), "Unsaved changes kept in unsaved.tmk");
  Board kept;
  resetBoard(kept, Program::Game);
  loadBoard(kept, "unsaved.tmk", Program::Game);
  EXPECT_EQ(kept.boardName, "Room");
  EXPECT_EQ(kept.cells[39][7].kind, TerrainKind::Normal);
}

}  // namespace
}  // namespace tarn::test
