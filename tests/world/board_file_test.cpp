/*
 * Exercises the board reader and writer, using text spelled out by hand and files rendered from a
 * BoardPlan. A typical test prepares a file or a board, passes it through loadBoard or saveBoard,
 * then compares fields or raw bytes. A file holds one value per line: a header, the 78 by 13
 * cells, then creatures, items and objects, with a count before each of these tables. Position
 * alone gives a line its meaning, so one line too many shifts whatever follows. The tables in
 * memory count from 1. The game loads onto a freshly reset board, the editor over the existing
 * one.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <memory>
#include <random>

#include "tests/support/test_support.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn {
namespace {

using test::BoardPlan;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The file a freshly reset editor board saves to, written out value by value.
std::string resetEditorBoardFile() {
  // The second line is the empty title. After it come the start position, health and maximum
  // health, ammo, score and five keys. Zero and positive numbers have a blank on both sides; a
  // negative one has its sign in place of the leading blank, like the "-1 " further down.
  std::vector<std::string> lines = {" 1.71 ", "",    " 1 ", " 1 ", " 100 ", " 100 ", " 0 ",
                                    " 0 ",    " 0 ", " 0 ", " 0 ", " 0 ",   " 0 "};
  // The 2 reads back as TerrainKind::Space, and the two zeros are the colours. 78 * 13 = 1014
  // cells make 3042 lines, by far the largest part of the file.
  for (int cell = 0; cell < 78 * 13; ++cell) {
    lines.insert(lines.end(), {" 2 ", " 0 ", " 0 "});
  }
  // The creature count comes first because it tells the reader how many groups of seven lines
  // follow. The item table below works the same way with groups of five.
  lines.push_back(" 20 ");
  for (int value = 0; value < 20 * 7; ++value) lines.push_back(" 0 ");
  lines.push_back(" 50 ");
  for (int value = 0; value < 50 * 5; ++value) lines.push_back(" 0 ");
  lines.push_back(" 10 ");
  for (int object = 0; object < 10; ++object) {
    // A name takes its full 15 characters even when blank. The closing -1 is the script line
    // count: no script lines follow it, so the next object's name comes directly after.
    lines.push_back(std::string(15, ' '));
    lines.insert(lines.end(), {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "-1 "});
  }
  return test::crlfLines(lines);
}

// Compares whole files, so a change in spacing, line ends or order of values fails here even if
// the reader would accept it. saveBoard also changes its argument, lowering creatureCount to 20.
TEST(SaveBoard, ResetEditorBoardIsTheExactEmptyFile) {
  TempDir dir;
  Board board;
  resetBoard(board, Program::Editor);
  ASSERT_TRUE(saveBoard(board, dir.file("empty.tmk")));
  EXPECT_EQ(readFile(dir.file("empty.tmk")), resetEditorBoardFile());
  EXPECT_EQ(board.creatureCount, 20) << "the cut to 20 creatures is made in the board too";
}

// The records in this file hold zeros, yet creatures come out alive and objects active: the game's
// load sets both flags itself.
TEST(LoadBoard, GameReadsTheEmptyEditorFileWithEveryObjectActive) {
  TempDir dir;
  writeFile(dir.file("empty.tmk"), resetEditorBoardFile());
  Board board;
  loadBoard(board, dir.file("empty.tmk"), Program::Game);
  EXPECT_EQ(board.creatureCount, 20);
  EXPECT_EQ(board.itemCount, 50);
  EXPECT_EQ(board.objectCount, 10);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(board.creatures[i].alive, 1);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(board.objects[i].active, 1);
    EXPECT_EQ(board.objects[i].lineCount, -1);
    EXPECT_EQ(board.objects[i].name, std::string(15, ' '));
  }
  EXPECT_EQ(board.cells[40][7].kind, TerrainKind::Space);
}

// Each record carries distinct values so that a swapped field shows up. The title has a comma and
// quotes, the last cell (78, 13) is filled to prove that the grid is read to its end, and the
// second object has a name over 15 characters and no script.
BoardPlan samplePlan() {
  return BoardPlan{
      .title = "Castle, \"east\" wing",
      .startX = 5,
      .startY = 6,
      .health = 90,
      .maxHealth = 120,
      .ammo = 7,
      .score = 300,
      .keys = {-1, 0, -1, 0, 0},
      .cells = {{10, 5, TerrainKind::Water, 9, 0}, {78, 13, TerrainKind::Solid, 4, 2}},
      .creatures = {{CreatureKind::Ruffian, 20, 3, 12, 0, 7, -8}},
      .items = {{ItemKind::Key, 3, 3, 14, 0}, {ItemKind::Door, 4, 3, 14, 1}},
      .objects = {{"Sage", 30, 4, 11, 0, 1, {";touch", "$Hello, traveller", "#end"}},
                  {"Gate keeper long name", 31, 4, 12, 1, 2, {}}},
  };
}

TEST(LoadBoard, InlineFileFillsTheRecords) {
  TempDir dir;
  Board board;
  // Gems are not part of the file, so the value set here must still be there after the load.
  board.player.gems = 3;
  loadBoard(board, samplePlan().writeTo(dir.file("castle.tbk")), Program::Game);

  EXPECT_EQ(board.boardName, "Castle, \"east\" wing");
  EXPECT_EQ(board.player.x, 5);
  EXPECT_EQ(board.player.y, 6);
  EXPECT_EQ(board.player.health, 90);
  EXPECT_EQ(board.player.maxHealth, 120);
  EXPECT_EQ(board.player.ammo, 7);
  EXPECT_EQ(board.player.score, 300);
  // The plan's keys start at index 0 but the board's slots at 1, so {-1, 0, -1, 0, 0} sets slots 1
  // and 3.
  EXPECT_EQ(board.player.keys[1], -1);
  EXPECT_EQ(board.player.keys[3], -1);
  EXPECT_EQ(board.player.gems, 3);
  EXPECT_EQ(board.cells[10][5].kind, TerrainKind::Water);
  EXPECT_EQ(board.cells[10][5].foreground, 9);
  EXPECT_EQ(board.cells[78][13].background, 2);
  ASSERT_EQ(board.creatureCount, 1);
  EXPECT_EQ(board.creatures[1].kind, CreatureKind::Ruffian);
  EXPECT_EQ(board.creatures[1].reserved2, -8);
  EXPECT_EQ(board.creatures[1].alive, 1);
  ASSERT_EQ(board.itemCount, 2);
  EXPECT_EQ(board.items[2].kind, ItemKind::Door);
  ASSERT_EQ(board.objectCount, 2);
  // Names are fitted to 15 characters: "Sage" gains 11 blanks, and "Gate keeper long name" is cut
  // after "lon".
  EXPECT_EQ(board.objects[1].name, "Sage           ");
  EXPECT_EQ(board.objects[2].name, "Gate keeper lon");
  EXPECT_EQ(board.objects[1].lineCount, 3);
  EXPECT_EQ(board.scriptLines[1][2], "$Hello, traveller");
  EXPECT_EQ(board.objects[2].lineCount, 0);
}

// Reading and writing must be exact inverses for a file within the limits. The sample has one
// creature, so the writer's cut to 20 takes nothing away.
TEST(LoadBoard, SavesBackByteForByte) {
  TempDir dir;
  BoardPlan plan = samplePlan();
  plan.objects[1].name = "Gate keeper";  // a name that already fits
  const std::string original = plan.text();
  writeFile(dir.file("in.tbk"), original);
  Board board;
  loadBoard(board, dir.file("in.tbk"), Program::Game);
  ASSERT_TRUE(saveBoard(board, dir.file("out.tbk")));
  EXPECT_EQ(readFile(dir.file("out.tbk")), original);
}

// The longest texts the editor makes: a room name of 255 characters typed at its prompt, full
// names and every script line at 59 characters. The file reads back and saves again byte for
// byte; only a longer text of a hand-made file is cut, to its first 256 characters.
TEST(LoadBoard, TheLongestTextsTheEditorMakesReadBackUnchanged) {
  TempDir dir;
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  // 254 letters and the "!" make 255 characters. The distinct last character would reveal a text
  // cut by just one.
  board->boardName = std::string(254, 'r') + "!";
  for (int i = 1; i <= maxObjects; ++i) {
    board->objects[i].name = "fifteen letters";
    board->objects[i].lineCount = maxScriptLines;
    for (int n = 1; n <= maxScriptLines; ++n) {
      // "$", 57 letters and "!" make 59 characters. The letter changes with n, so neighbouring
      // lines differ and a lost or doubled line is noticed.
      board->scriptLines[i][n] = "$" + std::string(57, static_cast<char>('a' + n % 26)) + "!";
    }
  }
  ASSERT_TRUE(saveBoard(*board, dir.file("first.tmk")));
  auto again = std::make_unique<Board>();
  resetBoard(*again, Program::Editor);
  loadBoard(*again, dir.file("first.tmk"), Program::Editor);
  ASSERT_TRUE(saveBoard(*again, dir.file("second.tmk")));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two very large files.
  EXPECT_TRUE(readFile(dir.file("second.tmk")) == readFile(dir.file("first.tmk")));

  board->boardName = std::string(300, 't');
  ASSERT_TRUE(saveBoard(*board, dir.file("long.tmk")));
  loadBoard(*again, dir.file("long.tmk"), Program::Editor);
  // A title is simply cut to 256 characters, unlike a script line, which also keeps a mark and its
  // last character.
  EXPECT_EQ(again->boardName, std::string(256, 't'));
}

// A hand-made line longer than the reader keeps, opened and saved by the editor: the file gets
// the kept characters and the line's last one, which read back as the same cut line.
TEST(SaveBoard, ACutScriptLineIsWrittenSoThatItReadsBackTheSame) {
  TempDir dir;
  BoardPlan plan;
  // The trailing blanks after the "x" are dropped before the last character is taken; otherwise
  // that character would be a blank.
  plan.objects = {{"Cut", 1, 1, 15, 0, 1, {";touch" + std::string(300, ' ') + "x   ", "#end"}}};
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  loadBoard(*board, plan.writeTo(dir.file("hand.tbk")), Program::Editor);
  // ";touch" is 6 characters, so 250 blanks fill the 256 that are kept. In memory cutMark and the
  // "x" come after them.
  const std::string kept = ";touch" + std::string(250, ' ');
  EXPECT_EQ(board->scriptLines[1][1], kept + cutMark + "x");
  ASSERT_TRUE(saveBoard(*board, dir.file("first.tmk")));
  const std::string first = readFile(dir.file("first.tmk"));
  // The mark itself stays out of the file. The written line has 256 + 1 = 257 characters, again
  // one over the limit, so the next load cuts it at the same place and finds the same "x".
  EXPECT_NE(first.find("\r\n" + kept + "x\r\n#end\r\n"), std::string::npos);

  auto again = std::make_unique<Board>();
  resetBoard(*again, Program::Editor);
  loadBoard(*again, dir.file("first.tmk"), Program::Editor);
  EXPECT_EQ(again->scriptLines[1][1], board->scriptLines[1][1]);
  EXPECT_EQ(again->scriptLines[1][2], "#end");
  ASSERT_TRUE(saveBoard(*again, dir.file("second.tmk")));
  EXPECT_TRUE(readFile(dir.file("second.tmk")) == first);
}

// A line end inside a script line in memory never ends the line early in the file.
TEST(SaveBoard, ScriptLinesKeepNoLineEnds) {
  TempDir dir;
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  board->objects[1].lineCount = 2;
  // The line end is removed, not replaced by a blank: the blank in the result is the one before
  // "ammo". Written as it stands, this text would take two lines, "#end" would fall outside the
  // two counted script lines and be read as the next object's name.
  board->scriptLines[1][1] = "#give\r\n ammo 5";
  board->scriptLines[1][2] = "#end";
  ASSERT_TRUE(saveBoard(*board, dir.file("b.tmk")));
  auto again = std::make_unique<Board>();
  resetBoard(*again, Program::Editor);
  loadBoard(*again, dir.file("b.tmk"), Program::Editor);
  EXPECT_EQ(again->scriptLines[1][1], "#give ammo 5");
  EXPECT_EQ(again->scriptLines[1][2], "#end");
  EXPECT_EQ(again->objects[2].name, board->objects[2].name);  // the next object reads on
  EXPECT_EQ(again->objects[2].lineCount, board->objects[2].lineCount);
}

// Outer blanks go while commas and quotes inside a line are ordinary text, not separators. For an
// object name the trimming comes before the padding, so "  Quoted" becomes "Quoted" and nine
// blanks.
TEST(LoadBoard, TextLinesKeepCommasAndQuotesButLoseOuterBlanks) {
  TempDir dir;
  BoardPlan plan;
  plan.title = "  Hall, of \"mirrors\"  ";
  plan.objects = {{"  Quoted", 1, 1, 15, 0, 1, {"   #give ammo, 5   ", "\"$quoted\" text"}}};
  Board board;
  loadBoard(board, plan.writeTo(dir.file("b.tbk")), Program::Game);
  EXPECT_EQ(board.boardName, "Hall, of \"mirrors\"");
  EXPECT_EQ(board.scriptLines[1][1], "#give ammo, 5");
  EXPECT_EQ(board.scriptLines[1][2], "\"$quoted\" text");
  EXPECT_EQ(board.objects[1].name, "Quoted         ");
}

TEST(LoadBoard, StartOutsideTheBoardBecomesOneOne) {
  TempDir dir;
  // Valid positions run from 1 to 78 across and 1 to 13 down. These pairs miss on both axes, just
  // past an edge as with (79, 0) or further away, and both coordinates fall back to 1.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{80, 20}, std::pair{-5, 14}, std::pair{79, 0}}) {
    BoardPlan plan;
    plan.startX = x;
    plan.startY = y;
    Board board;
    loadBoard(board, plan.writeTo(dir.file("s.tbk")), Program::Game);
    EXPECT_EQ(board.player.x, 1) << x << "," << y;
    EXPECT_EQ(board.player.y, 1) << x << "," << y;
  }
}

// The old title and cell must vanish although nothing could be read, which shows that the game's
// reset does not depend on the file. Gems survive because resetBoard carries them over.
TEST(LoadBoard, MissingFileGivesTheResetBoardInTheGame) {
  TempDir dir;
  Board board;
  board.boardName = "old";
  board.cells[3][3].kind = TerrainKind::Solid;
  board.player.gems = 4;
  loadBoard(board, dir.file("nothing.tbk"), Program::Game);
  EXPECT_EQ(board.boardName, "");
  EXPECT_EQ(board.cells[3][3].kind, TerrainKind::Space);
  EXPECT_EQ(board.player.x, 1);
  EXPECT_EQ(board.player.gems, 4);
}

TEST(LoadBoard, FileEndingEarlyKeepsTheRestAsReset) {
  TempDir dir;
  const std::string full = samplePlan().text();
  // Cut the file in the middle of the cell rows.
  writeFile(dir.file("cut.tbk"), full.substr(0, full.size() / 3));
  Board board;
  loadBoard(board, dir.file("cut.tbk"), Program::Game);
  EXPECT_EQ(board.boardName, "Castle, \"east\" wing");
  EXPECT_EQ(board.player.health, 90);
  // The sample puts Solid in this last cell, so Space shows that the reader stopped before it. The
  // counts lie further on still and keep the game's reset values, 50 creatures and no objects.
  EXPECT_EQ(board.cells[78][13].kind, TerrainKind::Space);
  EXPECT_EQ(board.creatureCount, 50) << "the count keeps its reset value";
  EXPECT_EQ(board.objectCount, 0);
}

// The file has two objects and one creature, and the editor's load leaves later slots as they
// were. The object count returns to 10 so that the editor has its full set of slots, while the
// creature count follows the file even though slot 9 still holds data.
TEST(LoadBoard, EditorKeepsSlotsBeyondTheFileAndEndsWithTenObjects) {
  TempDir dir;
  Board board;
  resetBoard(board, Program::Editor);
  board.objects[5].name = "Kept           ";
  board.objects[5].active = 1;
  board.creatures[9].kind = CreatureKind::Ruffian;
  loadBoard(board, samplePlan().writeTo(dir.file("e.tmk")), Program::Editor);
  EXPECT_EQ(board.objectCount, 10);
  EXPECT_EQ(board.objects[5].name, "Kept           ");
  EXPECT_EQ(board.creatureCount, 1);
  EXPECT_EQ(board.creatures[9].kind, CreatureKind::Ruffian);
}

// Records the calls made by loadBoard. Rows are stored by number instead of counted, so their
// order can be checked too.
class CountingObserver : public BoardLoadObserver {
 public:
  void rowRead(int y) override { rows.push_back(y); }
  void titleRead() override { ++titles; }
  void loadFinished() override { ++finished; }
  std::vector<int> rows;
  int titles = 0, finished = 0;
};

TEST(LoadBoard, GameReportsEveryRowAndTheEditorNone) {
  TempDir dir;
  const std::string path = samplePlan().writeTo(dir.file("r.tbk"));
  Board board;
  CountingObserver game;
  loadBoard(board, path, Program::Game, &game);
  EXPECT_EQ(game.rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(game.titles, 1);
  EXPECT_EQ(game.finished, 1);
  CountingObserver editor;
  loadBoard(board, path, Program::Editor, &editor);
  EXPECT_TRUE(editor.rows.empty());
}

TEST(SaveBoard, OnlyTheFirstTwentyCreaturesAreWritten) {
  TempDir dir;
  Board board;
  resetBoard(board, Program::Editor);
  for (int i = 1; i <= 50; ++i) board.creatures[i].kind = CreatureKind::Ruffian;
  // Marks the last creature that is still written; finding it in slot 20 after the load rules out
  // a cut one record too early.
  board.creatures[20].x = 20;
  ASSERT_TRUE(saveBoard(board, dir.file("c.tmk")));
  EXPECT_EQ(board.creatureCount, 20);
  Board loaded;
  loadBoard(loaded, dir.file("c.tmk"), Program::Game);
  EXPECT_EQ(loaded.creatureCount, 20);
  EXPECT_EQ(loaded.creatures[20].x, 20);
}

// Hand-made files: counts beyond the tables, long scripts, numbers out of range, text where a
// number belongs.
TEST(LoadBoard, AbsurdValuesStayInsideTheTables) {
  TempDir dir;
  BoardPlan plan;
  // 60 creatures, 55 items, 12 objects and 400 script lines exceed the tables. The surplus must
  // still be read and dropped: if the reader stopped at creature 50, the next creature's values
  // would be taken for the item count.
  for (int i = 0; i < 60; ++i) plan.creatures.push_back({CreatureKind::Ruffian, 500, -40});
  for (int i = 0; i < 55; ++i) plan.items.push_back({ItemKind::Gem, i + 1, 2});
  std::vector<std::string> longScript(400, "#end");
  longScript[149] = "line 150";
  for (int i = 0; i < 12; ++i) plan.objects.push_back({"o", 1, 1, 15, 0, 1, longScript});
  plan.objects[10].name = "eleventh";
  std::string text = plan.text();
  // Replace the health line with a number out of range and the ammo line with text.
  text.replace(text.find(" 100 \r\n"), 7, " 99999 \r\n");
  text.replace(text.find(" 0 \r\n"), 5, "lots\r\n");
  writeFile(dir.file("absurd.tbk"), text);

  Board board;
  loadBoard(board, dir.file("absurd.tbk"), Program::Game);
  EXPECT_EQ(board.player.health, 100) << "out of range keeps the reset value";
  EXPECT_EQ(board.player.ammo, 0);
  EXPECT_EQ(board.creatureCount, 50);
  // Positions of creatures are not limited to the board: 500 is taken as it stands. Items have x =
  // i + 1, so x 50 in slot 50 shows that the first 50 were kept in order.
  EXPECT_EQ(board.creatures[50].x, 500);
  EXPECT_EQ(board.itemCount, 50);
  EXPECT_EQ(board.items[50].x, 50);
  EXPECT_EQ(board.objectCount, 10);
  EXPECT_EQ(board.objects[10].lineCount, 150);
  EXPECT_EQ(board.scriptLines[10][150], "line 150");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(board.objects[i].name, "o              ");
}

TEST(LoadBoard, NegativeCountsReadNoRecords) {
  TempDir dir;
  std::string text = BoardPlan{}.text();
  // The three counts are the last three lines; make them negative.
  const std::string tail = " 0 \r\n 0 \r\n 0 \r\n";
  // The replaced tail is three lines of five characters. Negative counts end up as 0 on the board
  // instead of being stored, so loops up to a count simply do not run.
  text.replace(text.size() - tail.size(), tail.size(), "-5 \r\n-1 \r\n-32768 \r\n");
  writeFile(dir.file("neg.tbk"), text);
  Board board;
  loadBoard(board, dir.file("neg.tbk"), Program::Game);
  EXPECT_EQ(board.creatureCount, 0);
  EXPECT_EQ(board.itemCount, 0);
  EXPECT_EQ(board.objectCount, 0);
}

TEST(LoadBoard, BinaryJunkNeverBreaksTheReader) {
  TempDir dir;
  // A fixed seed gives the same 200 files on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  const std::string valid = samplePlan().text();
  for (int round = 0; round < 200; ++round) {
    std::string junk = valid.substr(0, random() % valid.size());
    const int noise = random() % 400;
    for (int i = 0; i < noise; ++i) {
      // The check for an empty string is needed because the cut may leave nothing, and a remainder
      // by zero is undefined.
      const size_t at = junk.empty() ? 0 : random() % junk.size();
      junk.insert(junk.begin() + static_cast<long>(at), static_cast<char>(random() % 256));
    }
    // Every tenth round drops the mixed file for 5000 copies of one byte, in most cases a single
    // very long line.
    if (round % 10 == 0) junk = std::string(5000, static_cast<char>(random() % 256));
    writeFile(dir.file("junk.tbk"), junk);
    Board board;
    loadBoard(board, dir.file("junk.tbk"), Program::Game);
    // Whatever was read, the counts must fit their tables and the player must stand on the board,
    // since other code indexes with these values.
    EXPECT_LE(board.creatureCount, maxCreatures);
    EXPECT_LE(board.itemCount, maxItems);
    EXPECT_LE(board.objectCount, maxObjects);
    for (int i = 1; i <= maxObjects; ++i) EXPECT_LE(board.objects[i].lineCount, maxScriptLines);
    EXPECT_TRUE(onBoard(board.player.x, board.player.y));
  }
}

// A write that fails half way (here: a file-size limit) must not touch the saved board.
TEST(SaveBoard, AFailedSaveLeavesThePreviousFile) {
  TempDir dir;
  Board board;
  resetBoard(board, Program::Editor);
  board.boardName = "first";
  const std::string path = dir.file("keep.tmk");
  ASSERT_TRUE(saveBoard(board, path));
  const std::string before = readFile(path);

  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // The cells alone take far more than 1000 bytes, so the write starts and then fails. Lowering
  // just the soft limit allows it to be raised again afterwards.
  small.rlim_cur = 1000;
  // Crossing the limit raises SIGXFSZ, which ends the process by default. It has to be ignored
  // before the limit is set, so that the write returns an error instead.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  board.boardName = "second";
  const bool saved = saveBoard(board, path);
  // Limit and handler are put back before the checks, so a failed check cannot leave later tests,
  // or output sent to a file, under the small limit.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "the scratch file is removed";
}

TEST(SaveBoard, ReplacesTheFileAndLeavesNoScratchBehind) {
  TempDir dir;
  Board board;
  resetBoard(board, Program::Editor);
  const std::string path = dir.file("board.tmk");
  writeFile(path, "old content");
  ASSERT_TRUE(saveBoard(board, path));
  // boardFileText runs after the save, when the board already has its creature count cut to 20, so
  // both texts describe the same board.
  EXPECT_EQ(readFile(path), boardFileText(board));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  // Missing folders are not created; the save reports false.
  EXPECT_FALSE(saveBoard(board, dir.file("no/such/folder/board.tmk")));
}

}  // namespace
}  // namespace tarn
