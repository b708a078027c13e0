// The script language on its own, as tools that read scripts without playing them see it: this
// test program links the language library and the board model only.
#include "scripts/script_language.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace tarn::test {
namespace {

// Pins down what the script language reads from single lines: the command, the move, and the
// orders behind #put, #give, #cycle and #board. Tables of lines run through the readers, and a
// failure prints its line so that the row can be found. Commands are matched on a lowered line,
// while a board's name is read from the line as written. Later tests cover the flags that tell a
// slip from something meant, and one gathers the links of a whole board.
TEST(ScriptLanguage, EachLineIsTheCommandOfTheFirstFormItMatches) {
  using C = ScriptCommand;
  struct Case {
    std::string line;
    ScriptCommand command;
    bool servesEvents = true;
  };
  // Some forms match by their beginning and others only as a whole: #putx is still a put and
  // #boardwalk a board line, but "#win now" and "/n " with its blank are no command.
  const Case cases[] = {
      {";touch", C::EventLabel},
      {":shot", C::EventLabel},
      {" ;touch", C::Other},
      {"#zap touch", C::ZapTouch},
      {"#zap touch ", C::Other},
      {"#put e red fake", C::Put},
      {"#putx", C::Put},
      {"#give ammo 5", C::Give},
      {"#cycle 3", C::Cycle},
      {"#board hollow", C::Board},
      {"#BOARD hollow", C::Board},
      {"#boardwalk", C::Board},
      {"#boar", C::Other},
      {"/n", C::Move},
      {"/x", C::Other},
      {"/n ", C::Other},
      {"/i", C::Pause},
      {"#end", C::End},
      {"#die", C::Die},
      {"#win", C::Win},
      {"#WIN", C::Win},
      {"#win now", C::Other},
      {"#wi", C::Other},
      {"$", C::TextLine, false},
      {"$Hello", C::TextLine, false},
      {"", C::Other},
      {"@Hermit", C::Other},
      {"# end", C::Other},
  };
  for (const Case& c : cases) {
    const CommandForm& form = commandFor(lowerScriptLine(c.line));
    EXPECT_EQ(form.command, c.command) << c.line;
    EXPECT_EQ(form.servesEvents, c.servesEvents) << c.line;
  }
}

// y grows to the south, so /n is (0, -1). Each direction has two letters: n and u, s and d, e and
// r, w and l.
TEST(ScriptLanguage, MovesStepAlongTheBoard) {
  struct Case {
    std::string line;
    int dx, dy;
  };
  for (const Case& c : {Case{"/n", 0, -1}, Case{"/u", 0, -1}, Case{"/s", 0, 1}, Case{"/d", 0, 1},
                        Case{"/e", 1, 0}, Case{"/r", 1, 0}, Case{"/w", -1, 0}, Case{"/l", -1, 0}}) {
    const CommandForm& form = commandFor(c.line);
    EXPECT_EQ(std::pair(form.dx, form.dy), std::pair(c.dx, c.dy)) << c.line;
  }
}

// The last two bytes are a capital and its small letter in Latin-1; a lowering that followed such
// a locale would make them equal.
TEST(ScriptLanguage, LoweringTouchesOnlyTheLettersAToZ) {
  EXPECT_EQ(lowerScriptLine("#GIVE Ammo 5 \xC4\xE4"), "#give ammo 5 \xC4\xE4");
}

// Here n gives dx -1 and e gives dy 1, the other way round from the moves, where /n gives dy -1
// and /e gives dx 1. Code that uses both must not mix the pairs.
TEST(ScriptLanguage, PutSaysWhichOfItsWordsItKnows) {
  struct Case {
    std::string line;
    int dx, dy, kind, foreground;
    bool direction, colour, kindKnown;
  };
  const Case cases[] = {
      {"#put n blue fake", -1, 0, TerrainKind::Fake, 1, true, true, true},
      {"#put e red breakable", 0, 1, TerrainKind::Breakable, 4, true, true, true},
      {"#put w clear", 0, -1, 0, 0, true, false, false},
      {"#put x green solid", 0, 0, 0, 0, false, false, false},
      {"#put", 0, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    const PutOrder order = readPutOrder(c.line);
    EXPECT_EQ(std::pair(order.dx, order.dy), std::pair(c.dx, c.dy)) << c.line;
    EXPECT_EQ(order.kind, c.kind) << c.line;
    EXPECT_EQ(order.foreground, c.foreground) << c.line;
    EXPECT_EQ(order.directionKnown, c.direction) << c.line;
    EXPECT_EQ(order.colourKnown, c.colour) << c.line;
    EXPECT_EQ(order.kindKnown, c.kindKnown) << c.line;
  }
}

TEST(ScriptLanguage, GiveReadsItsTypeAndTheLastDigit) {
  struct Case {
    std::string line;
    std::string type;
    // Points at the player's counter without needing a player. It is null for an unknown type such
    // as gold, whose word and amount are still read.
    int16_t PlayerState::*value;
    int amount;
    bool digit;
  };
  // Only the last character counts as the amount: 25 gives 5, and x gives 0 with amountIsDigit
  // false.
  const Case cases[] = {
      {"#give ammo 5", "ammo", &PlayerState::ammo, 5, true},
      {"#give torch 25", "torch", &PlayerState::torches, 5, true},
      {"#give health 9", "health", &PlayerState::health, 9, true},
      {"#give gold 5", "gold", nullptr, 5, true},
      {"#give ammo", "", nullptr, 0, false},  // no blank after the word: no type
      {"#give ammo x", "ammo", &PlayerState::ammo, 0, false},
      {"#give", "", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    const GiveOrder order = readGiveOrder(c.line);
    EXPECT_EQ(order.type, c.type) << c.line;
    EXPECT_EQ(order.value, c.value) << c.line;
    EXPECT_EQ(order.amount, c.amount) << c.line;
    EXPECT_EQ(order.amountIsDigit, c.digit) << c.line;
  }
}

// "#cycle " fills seven columns, so 12 gives 1, and a second blank takes the eighth column and
// makes the order invalid whatever digit follows.
TEST(ScriptLanguage, CycleReadsTheEighthColumn) {
  EXPECT_EQ(readCycleOrder("#cycle 4").cycle, 4);
  EXPECT_TRUE(readCycleOrder("#cycle 12").valid);
  EXPECT_EQ(readCycleOrder("#cycle 12").cycle, 1);
  EXPECT_FALSE(readCycleOrder("#cycle x").valid);
  EXPECT_FALSE(readCycleOrder("#cycle").valid);
  EXPECT_FALSE(readCycleOrder("#cycle  4").valid);
}

// The line goes in without lowering, as the name keeps its case. Blanks and tabs are cut at the
// ends only, so "my board" stays whole, and blanks alone name no board.
TEST(ScriptLanguage, BoardTakesTheNameAsWrittenWithoutOuterBlanks) {
  struct Case {
    std::string line, name;
  };
  for (const Case& c :
       {Case{"#board hollow", "hollow"}, Case{"#BOARD  Hollow.TBK \t ", "Hollow.TBK"},
        Case{"#board\tmy board", "my board"}, Case{"#board ../x", "../x"}, Case{"#board", ""},
        Case{"#board   ", ""}}) {
    EXPECT_EQ(readBoardOrder(c.line).name, c.name) << c.line;
    EXPECT_EQ(readBoardOrder(c.line).named(), !c.name.empty()) << c.line;
  }
}

TEST(ScriptLanguage, BoardLinksAreTheBoardLinesThatNameABoardInSlotAndLineOrder) {
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Game);
  board->objectCount = 3;
  const auto writeScript = [&board](int slot, const std::vector<std::string>& lines) {
    board->objects[slot].lineCount = static_cast<int16_t>(lines.size());
    // Script lines count from 1, so lineCount is also the index of the last line.
    for (size_t n = 0; n < lines.size(); ++n) board->scriptLines[slot][n + 1] = lines[n];
  };
  writeScript(1, {"@Guide", "#BOARD Hollow", "#board", "#end"});
  writeScript(3, {"#give ammo 5", "#board vault.tmk", "#board   "});
  // Past the script's last line: never run, so no link.
  board->scriptLines[1][5] = "#board wood";
  std::vector<std::pair<int, std::string>> links;
  for (const BoardLink& link : boardLinksOf(*board)) links.emplace_back(link.slot, link.name);
  EXPECT_EQ(links, (std::vector<std::pair<int, std::string>>{{1, "Hollow"}, {3, "vault.tmk"}}));
}

TEST(ScriptLanguage, ALineThatIsNoCommandLooksLikeTheOneItMisses) {
  using C = ScriptCommand;
  struct Case {
    std::string line;
    ScriptCommand command;
    bool inBlanks;
  };
  // inBlanks is true when only blanks around the line keep it from being a command. Otherwise a
  // likeness is enough: "/q" is taken for a move and ";hit" for a label, while "#giv" resembles
  // nothing and stays Other.
  const Case cases[] = {
      {" ;touch", C::EventLabel, true},
      {";shot ", C::EventLabel, true},
      {"#end\t", C::End, true},
      {" #give ammo 5", C::Give, true},
      {"/q", C::Move, false},
      {"/n x", C::Move, false},
      {"#zap tuch", C::ZapTouch, false},
      {";hit", C::EventLabel, false},
      {"#giv ammo 5", C::Other, false},
      {"hello", C::Other, false},
      {"   ", C::Other, false},
  };
  for (const Case& c : cases) {
    const LookAlike look = lookAlikeFor(lowerScriptLine(c.line));
    EXPECT_EQ(look.command, c.command) << c.line;
    EXPECT_EQ(look.inBlanks, c.inBlanks) << c.line;
  }
  EXPECT_TRUE(isNameLine("@Hermit"));
  EXPECT_FALSE(isNameLine(" @Hermit"));
}

TEST(ScriptLanguage, PutTellsTheOwnCellAndTheClearingAskedForOnPurpose) {
  struct Case {
    std::string line;
    bool ownCell, clear, colour;
  };
  // Neither x nor q gives a direction, but x names the object's own cell. Likewise clear is no
  // known kind, yet clearNamed tells it from a misspelt one.
  const Case cases[] = {
      {"#put x red breakable", true, false, true},
      {"#put w clear", false, true, false},
      {"#put q blue fake", false, false, true},
      {"#put e fake", false, false, false},
  };
  for (const Case& c : cases) {
    const PutOrder order = readPutOrder(c.line);
    EXPECT_EQ(std::tuple(order.ownCellNamed, order.clearNamed, order.colourNamed),
              std::tuple(c.ownCell, c.clear, c.colour))
        << c.line;
  }
}

TEST(ScriptLanguage, GiveAndCycleTellWhetherTheirNumberIsOneDigitAlone) {
  struct Case {
    std::string line;
    bool oneDigit;
  };
  // 25 is still read as an amount of 5, so this flag is what shows the lost digit. A blank after
  // the number clears it too.
  for (const Case& c :
       {Case{"#give ammo 5", true}, Case{"#give ammo  5", true}, Case{"#give ammo 25", false},
        Case{"#give ammo 5 ", false}, Case{"#give ammo x", false}, Case{"#give ammo", false}}) {
    EXPECT_EQ(readGiveOrder(c.line).amountIsOneDigit, c.oneDigit) << c.line;
  }
  // Unlike #give, a blank or tab may follow the digit, and even another word; a second digit, a
  // letter or a point directly after it may not.
  for (const Case& c : {Case{"#cycle 4", true}, Case{"#cycle 4  ", true}, Case{"#cycle 10", false},
                        Case{"#cycle 4x", false}, Case{"#cycle 3 slow", true},
                        Case{"#cycle 3\t", true}, Case{"#cycle 3.5", false}}) {
    EXPECT_EQ(readCycleOrder(c.line).digitAlone, c.oneDigit) << c.line;
  }
}

}  // namespace
}  // namespace tarn::test
