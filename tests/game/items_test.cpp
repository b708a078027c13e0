/*
 * Walks the player into items and checks what is taken, what is refused and what the panel, the
 * tunes and the message log show of it. A test describes the board in a BoardPlan, loads it with
 * startWith and presses Right, so that one probe of the next cell meets the items there. It then
 * reads the result from the live board and player, the drawn page, the tunes played or the log
 * lines. Changes to a plan must come before startWith. The later fixtures build on GameTest,
 * either to run a table of cases or to read the log without its heading.
 */
#include "game/message_log.h"
#include "game/tunes.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

using Items = GameTest;

// Yellow belongs to the third key slot. A plan's key list counts from 0 and the player's keys from
// 1, so the same key is plan.keys[2] and player().keys[3].
constexpr int yellow = 14;

// A board with the player at (1, 1) and the given items on the cell to the right.
BoardPlan itemsToTheRight(std::vector<BoardPlan::ItemAt> items) {
  BoardPlan plan;
  // Callers' own x and y are overwritten, which is why the lists below leave them at 0. List order
  // matters: the first item lands in board().items[1], the next in items[2], and a probe visits
  // them in that order.
  for (BoardPlan::ItemAt& item : items) {
    item.x = 2;
    item.y = 1;
  }
  plan.items = std::move(items);
  return plan;
}

// One kind of item with the tune it plays and the two panel rows expected after a fresh player has
// taken one. The rows are compared as whole text, so a counter that changes by mistake fails the
// case too.
struct PickUp {
  int kind;
  std::string tune;
  std::string healthLine;
  std::string scoreLine;
  // Names the case in test listings.
  friend void PrintTo(const PickUp& c, std::ostream* out) { *out << "kind " << c.kind; }
};

class TakingAnItem : public GameTest, public ::testing::WithParamInterface<PickUp> {};

TEST_P(TakingAnItem, CountsItAndStepsOntoItsCell) {
  startWith(itemsToTheRight({{GetParam().kind, 0, 0, 12}}));
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(board().items[1].kind, ItemKind::None);
  EXPECT_EQ(tunes(), std::vector<std::string>{GetParam().tune});
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 36), GetParam().healthLine);
  EXPECT_EQ(rowText(screen, gamePage, 17, 3, 47), GetParam().scoreLine);
}

// Ammunition adds five and a torch one, each to its own counter. The gem touches several: gems go
// from 0 to 1, score from 0 to 10, and health and its maximum both from 100 to 101.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TakingAnItem,
    ::testing::Values(PickUp{ItemKind::Ammo, "MBO0l32>>cc#d", "Health:   100/  100    Ammo:     5",
                             "Score:     0    Torches:     0    Gems:     0"},
                      PickUp{ItemKind::Torch, "MBO0l35>>ca16e",
                             "Health:   100/  100    Ammo:     0",
                             "Score:     0    Torches:     1    Gems:     0"},
                      PickUp{ItemKind::Gem, "MBO0l35>>>c<ceg", "Health:   101/  101    Ammo:     0",
                             "Score:    10    Torches:     0    Gems:     1"}));

TEST_F(Items, TheStatusPanelCutsAmmunitionBackTo10000) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Ammo, 0, 0}});
  // Five rounds on top of 9998 make 10003, just over the panel's limit, so the expected 10000 can
  // only come from the cut.
  plan.ammo = 9998;
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(player().ammo, 10000);
}

// Values that a hand-made file puts at the top of the 16-bit range saturate instead of turning
// negative, and the panel then cuts them back.
TEST_F(Items, CountersNearThe16BitLimitDoNotWrap) {
  // All three items share one cell, so a single key press takes them all and pushes every counter
  // at once.
  BoardPlan plan =
      itemsToTheRight({{ItemKind::Torch, 0, 0}, {ItemKind::Ammo, 0, 0}, {ItemKind::Gem, 0, 0}});
  // 32765 + 5 would be 32770, three past the largest 16-bit value. A wrapped sum would be negative
  // and would slip under the panel's upper limit, so the 10000 expected below shows that the
  // addition itself stopped in time.
  plan.ammo = 32765;
  plan.score = 32767;
  plan.health = 32767;
  plan.maxHealth = 32767;
  startWith(plan);
  player().gems = 32767;
  player().torches = 32767;
  press(keys::Right);
  EXPECT_EQ(player().ammo, 10000);
  EXPECT_EQ(player().score, 30000);
  EXPECT_EQ(player().maxHealth, 10000);
  EXPECT_EQ(player().health, 10000);
  // Gems are the exception: the panel leaves them at 32767, while it lowers the torches to 10000
  // and the score to 30000.
  EXPECT_EQ(player().gems, 32767);
  EXPECT_EQ(player().torches, 10000);
}

TEST_F(Items, AKeyOfAFreeColourIsTakenAndShown) {
  startWith(itemsToTheRight({{ItemKind::Key, 0, 0, yellow}}));
  press(keys::Right);
  EXPECT_EQ(player().keys[3], flagTrue);
  EXPECT_EQ(board().items[1].kind, ItemKind::None);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l32>>>cegcegceg>l16c"});
  // Character 251 is the mark for a held key, drawn in the key's colour. With no other key held it
  // stands in the first place, column 72.
  EXPECT_EQ(shown(17, 72).character, 251);
  EXPECT_EQ(shown(17, 72).foreground, yellow);
}

TEST_F(Items, ASecondKeyOfAHeldColourIsRefusedAndBlocks) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Key, 0, 0, yellow}});
  // -1 marks a held key, here the yellow one. The refused key has to stay on the board as well as
  // keep the player out.
  plan.keys = {0, 0, -1, 0, 0};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
  EXPECT_EQ(board().items[1].kind, ItemKind::Key);
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l16>c<c"});
}

TEST_F(Items, ADoorOpensWithTheKeyOfItsColourAndUsesItUp) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Door, 0, 0, yellow}});
  // Solid terrain under the door shows that the opened door decides the move: the player enters a
  // cell whose terrain alone would block.
  plan.cells = {{2, 1, TerrainKind::Solid}};
  plan.keys = {0, 0, -1, 0, 0};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(board().items[1].kind, ItemKind::None);
  EXPECT_EQ(player().keys[3], flagFalse);
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l32>>cgbcgb>l20c"});
  EXPECT_NE(shown(17, 72).character, 251);  // no key mark any more
}

TEST_F(Items, ADoorWithoutItsKeyStaysLocked) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Door, 0, 0, yellow}});
  // Every key but the yellow one is held, so a door that accepted just any key would open here.
  plan.keys = {-1, -1, 0, -1, -1};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
  EXPECT_EQ(board().items[1].kind, ItemKind::Door);
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l32<<gc"});
}

TEST_F(Items, KeysAndDoorsOfOtherColoursNeverOpen) {
  for (int kind : {ItemKind::Key, ItemKind::Door}) {
    // Colour 4 has no key slot. With all five keys held, a refusal cannot be put down to a missing
    // key.
    BoardPlan plan = itemsToTheRight({{kind, 0, 0, 4}});
    plan.keys = {-1, -1, -1, -1, -1};
    startWith(plan);
    press(keys::Right);
    EXPECT_EQ(playerAt(), std::make_pair(1, 1));
    EXPECT_EQ(board().items[1].kind, kind);
  }
  // The loop ends with the door, so its tune is the one left. Before the :: the name tunes means
  // the namespace, not the fixture's method that is called on the same line.
  EXPECT_EQ(tunes(), std::vector<std::string>{tunes::doorLocked});  // the last board's only
}

TEST_F(Items, EmptyItemSlotsLeaveTheTerrainToDecide) {
  // Kind 7 counts as an empty slot just as None does: neither plays a tune nor lets the player in,
  // and the solid cell blocks.
  BoardPlan plan = itemsToTheRight({{ItemKind::None, 0, 0}, {7, 0, 0}});
  plan.cells = {{2, 1, TerrainKind::Solid}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
  EXPECT_TRUE(tunes().empty());
}

TEST_F(Items, AnItemIsTakenWhateverTheTerrainUnderIt) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Torch, 0, 0}});
  // Water alone stops the player and plays its own tune. The torch still lets the player in, so
  // both tunes are heard, the water's first.
  plan.cells = {{2, 1, TerrainKind::Water}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(player().torches, 1);
  // The water had its say before the items.
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::blockedByWater, tunes::torchTaken}));
}

// Items sharing one cell, in the order the probe visits them, with the keys held at the start. The
// tunes and the kinds left in the slots are listed in that same order, and kind 0 is a removed
// item.
struct SharedCellCase {
  std::string name;
  std::vector<BoardPlan::ItemAt> items;
  std::vector<int> keysHeld;
  std::vector<std::string> tunes;
  std::vector<int> kindsAfter;
  bool enters;
  // Names the case in test listings.
  friend void PrintTo(const SharedCellCase& c, std::ostream* out) { *out << c.name; }
};

class TwoItemsOnACell : public GameTest, public ::testing::WithParamInterface<SharedCellCase> {};

// Once one item is taken in a probe, every later one visited in it is removed as well.
TEST_P(TwoItemsOnACell, TheProbesTakenFlagCarriesOn) {
  const SharedCellCase& c = GetParam();
  BoardPlan plan = itemsToTheRight(c.items);
  plan.keys = c.keysHeld;
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(tunes(), c.tunes);
  std::vector<int> kinds;
  // Item slots count from 1, so the loop runs up to and including the number of items.
  for (size_t i = 1; i <= c.items.size(); ++i) kinds.push_back(board().items[i].kind);
  EXPECT_EQ(kinds, c.kindsAfter);
  EXPECT_EQ(player().x, c.enters ? 2 : 1);
  EXPECT_EQ(player().keys[3], c.keysHeld[2]);  // the yellow key is neither used nor added
}

// Order decides the outcome. Ammunition first sets the flag, so a key already held is taken and a
// locked door opens without its key. With the held key first, the flag is not yet set: the key is
// refused and stays, yet the ammunition after it still lets the player in. Two locked doors never
// set the flag, so both refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoItemsOnACell,
    ::testing::Values(SharedCellCase{"AmmoThenHeldKey",
                                     {{ItemKind::Ammo, 0, 0}, {ItemKind::Key, 0, 0, yellow}},
                                     {0, 0, -1, 0, 0},
                                     {tunes::ammoTaken, tunes::keyTaken},
                                     {0, 0},
                                     true},
                      SharedCellCase{"AmmoThenLockedDoor",
                                     {{ItemKind::Ammo, 0, 0}, {ItemKind::Door, 0, 0, yellow}},
                                     {0, 0, 0, 0, 0},
                                     {tunes::ammoTaken, tunes::doorOpened},
                                     {0, 0},
                                     true},
                      SharedCellCase{"HeldKeyThenAmmo",
                                     {{ItemKind::Key, 0, 0, yellow}, {ItemKind::Ammo, 0, 0}},
                                     {0, 0, -1, 0, 0},
                                     {tunes::keyRefused, tunes::ammoTaken},
                                     {ItemKind::Key, 0},
                                     true},
                      SharedCellCase{
                          "TwoLockedDoors",
                          {{ItemKind::Door, 0, 0, yellow}, {ItemKind::Door, 0, 0, yellow}},
                          {0, 0, 0, 0, 0},
                          {tunes::doorLocked, tunes::doorLocked},
                          {ItemKind::Door, ItemKind::Door},
                          false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Items, ATakenItemIsNoLongerDrawn) {
  startWith(itemsToTheRight({{ItemKind::Gem, 0, 0, 11}}));
  EXPECT_EQ(glyphOnBoard(2, 1), 4);
  press(keys::Right);
  // The player steps back so that their own figure no longer covers the cell and the glyph read is
  // the board's.
  press(keys::Left);
  EXPECT_EQ(glyphOnBoard(2, 1), ' ');
}

// The colour letters, switched on in the settings (F2 S C), show at once on the board and in the
// panel, and again in the next game, which reads them from Config.dat.
TEST_F(Items, TheColourLettersShowAtOnceAndInTheNextGame) {
  BoardPlan plan = itemsToTheRight({{ItemKind::Key, 0, 0, yellow}});
  plan.items.push_back({ItemKind::Door, 5, 1, 1});
  plan.keys = {0, 0, 0, -1, 0};
  startWith(plan);
  EXPECT_EQ(glyphOnBoard(2, 1), 251);
  playKeys({keys::F2, "s", "c", keys::Enter});
  // Keys show as small letters and doors as capitals: y for the yellow key, B for the blue door.
  EXPECT_EQ(glyphOnBoard(2, 1), 'y');
  EXPECT_EQ(glyphOnBoard(5, 1), 'B');
  EXPECT_EQ(shown(17, 72).character, 'w');
  press(keys::Right);
  // Held keys stand side by side in slot order without gaps. The white key was alone in column 72;
  // the yellow one, from an earlier slot, now takes that column and moves it to 73.
  EXPECT_EQ(rowText(screen, gamePage, 17, 72, 73), "yw");

  // A second game with its own screen can only know the setting from the file. The key taken above
  // is on its board again, because taking it changed the first game's board and not the board
  // file.
  MemoryScreen nextScreen;
  GameState next(nextScreen);
  startGame(next);
  loadBoardOnScreen(next.display, here.dir().file("test.tbk"), false);
  EXPECT_EQ(nextScreen.page(gamePage)[2][3].character, 'y');
}

// The player's lines in the message log, oldest first, and nothing on the status line.
class TakenLines : public GameTest {
 protected:
  // Texts come newest first, each as an empty line, the speaker's name and indented lines. Within
  // one text the lines run oldest first. The list must hold at least the heading, since erasing
  // from an empty vector is undefined.
  std::vector<std::string> logged() const {
    std::vector<std::string> lines = messageLogLines(game.messageLog);
    lines.erase(lines.begin());  // the window's heading
    return lines;
  }
};

// A walk along a row of ammunition, a torch, a gem, the yellow key and the yellow door: one text
// of the player's own, in the order things happened, the colours by name.
TEST_F(TakenLines, WhatThePlayerTookStandsInTheLogUnderYou) {
  BoardPlan plan;
  // The key lies before the door, so that it is in hand when the sixth step, from x = 6 to 7,
  // reaches the door.
  plan.items = {{ItemKind::Ammo, 2, 1},        {ItemKind::Ammo, 3, 1},
                {ItemKind::Torch, 4, 1},       {ItemKind::Gem, 5, 1},
                {ItemKind::Key, 6, 1, yellow}, {ItemKind::Door, 7, 1, yellow}};
  startWith(plan);
  for (int step = 0; step < 6; ++step) press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(7, 1));
  EXPECT_EQ(logged(), (std::vector<std::string>{
                          "",
                          "You:",
                          "  Took ammunition, five rounds: 5 in all.",
                          "  Took ammunition, five rounds: 10 in all.",
                          "  Took a torch: 1 in all.",
                          "  Took a gem: 1 in all.",
                          "  Took the yellow key.",
                          "  Opened the yellow door with the yellow key.",
                      }));
  EXPECT_FALSE(game.messagePending);
  EXPECT_EQ(game.messageText, "");
  // The status row still matches the terrain page, so no message was drawn over it.
  EXPECT_EQ(rowText(screen, gamePage, 23, 1, 80), rowText(screen, terrainPage, 23, 1, 80));
}

// An item that stops the player, the keys held at the time, and the one line the log should give
// as the reason, without its indent.
struct RefusedCase {
  std::string name;
  BoardPlan::ItemAt item;
  std::vector<int> keysHeld;
  std::string line;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedItem : public TakenLines, public ::testing::WithParamInterface<RefusedCase> {};

// Why the player was stopped, once however often they bump into it.
TEST_P(RefusedItem, SaysWhyOnce) {
  BoardPlan plan = itemsToTheRight({GetParam().item});
  plan.keys = GetParam().keysHeld;
  startWith(plan);
  // Three bumps must leave a single line: the same refusal again adds nothing to the log.
  for (int bump = 0; bump < 3; ++bump) press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
  EXPECT_EQ(logged(), (std::vector<std::string>{"", "You:", "  " + GetParam().line}));
  EXPECT_FALSE(game.messagePending);
}

// The green door fails only for want of the second key, the one slot left empty. Colours 4 and 12
// have no slot, so the keys held make no difference: the red key is refused with none held and the
// light red door with all five.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedItem,
                         ::testing::Values(RefusedCase{"HeldKey",
                                                       {ItemKind::Key, 0, 0, yellow},
                                                       {0, 0, -1, 0, 0},
                                                       "A yellow key: you hold one already."},
                                           RefusedCase{"LockedDoor",
                                                       {ItemKind::Door, 0, 0, 2},
                                                       {-1, 0, -1, -1, -1},
                                                       "A green door: you have no green key."},
                                           RefusedCase{"KeyOfNoKeyColour",
                                                       {ItemKind::Key, 0, 0, 4},
                                                       {0, 0, 0, 0, 0},
                                                       "A red key: it cannot be taken."},
                                           RefusedCase{"DoorOfNoKeyColour",
                                                       {ItemKind::Door, 0, 0, 12},
                                                       {-1, -1, -1, -1, -1},
                                                       "A light red door: no key opens it."}));

// A field of gems makes texts of ten lines each, so that what people said stays in the log; a
// person's words between two finds start a new text of the player's.
TEST_F(TakenLines, ManyFindsMakeTextsOfTenLines) {
  BoardPlan plan;
  // Twelve gems, at x = 2 to 13: ten to fill one text, an eleventh to start the next, and a
  // twelfth to take after the Hermit has spoken.
  for (int x = 2; x <= 13; ++x) plan.items.push_back({ItemKind::Gem, x, 1});
  startWith(plan);
  for (int step = 0; step < 11; ++step) press(keys::Right);
  logText(game.messageLog, "Hermit", {"Gems!"});
  press(keys::Right);
  const std::vector<std::string> lines = logged();
  // Newest text first: three lines for gem 12, three for the Hermit, three for gem 11, then twelve
  // for gems 1 to 10, which is an empty line, the name and ten finds. The check ends the test on a
  // mismatch, so the fixed indexes below stay within the list.
  ASSERT_EQ(lines.size(), 3u + 3u + 3u + 12u);
  EXPECT_EQ(lines[1], "You:");
  EXPECT_EQ(lines[2], "  Took a gem: 12 in all.");
  EXPECT_EQ(lines[4], "Hermit:");
  EXPECT_EQ(lines[7], "You:");
  EXPECT_EQ(lines[8], "  Took a gem: 11 in all.");
  EXPECT_EQ(lines[10], "You:");
  EXPECT_EQ(lines[11], "  Took a gem: 1 in all.");
  EXPECT_EQ(lines.back(), "  Took a gem: 10 in all.");
}

}  // namespace
}  // namespace tarn::test
