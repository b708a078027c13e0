// The words for what a board shows, each checked against the name written out here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/thing_names.h"

namespace tarn::test {
namespace {

// Fixes the name of each colour from 0 to 15, the sameness of 16 to 31, and the empty string for
// numbers beyond them.
TEST(ThingNames, EveryColourHasItsNameAndABlinkingOneTheSame) {
  const std::vector<std::string> names = {"black",     "blue",          "green",       "cyan",
                                          "red",       "magenta",       "brown",       "light grey",
                                          "dark grey", "light blue",    "light green", "light cyan",
                                          "light red", "light magenta", "yellow",      "white"};
  // The two expectations together cover 0 to 31: when colour is 1, both 1 and 17 must give "blue".
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(colourName(colour), names[colour]) << colour;
    EXPECT_EQ(colourName(colour + 16), names[colour]) << colour + 16;
  }
  // -1 and 32 are the nearest numbers on either side of the named range, so an off-by-one in its
  // bounds shows here.
  for (int outside : {-1, 32, 255, 30000}) EXPECT_EQ(colourName(outside), "") << outside;
}

// Small letters for keys, capitals for doors, in the five key colours only.
TEST(ThingNames, KeysAndDoorsOfTheKeyColoursHaveTheirLetters) {
  const std::vector<std::pair<int, char>> keyLetters = {
      {1, 'b'}, {2, 'g'}, {14, 'y'}, {15, 'w'}, {5, 'm'}};
  for (const auto& [colour, letter] : keyLetters) {
    EXPECT_EQ(keyColourLetter(ItemKind::Key, colour), letter) << colour;
    // Moves the expected letter from the small alphabet to the capitals: for colour 14 a key gives
    // 'y' and a door 'Y'.
    EXPECT_EQ(keyColourLetter(ItemKind::Door, colour), letter - 'a' + 'A') << colour;
    for (int kind : {1, 2, 3, 0, 6}) {  // ammunition, torch, gem, none, past the kinds
      EXPECT_EQ(keyColourLetter(kind, colour), 0) << kind;
    }
  }
  // With the five key colours these make up all of 0 to 15. 17 and 30 are key colours 1 and 14
  // plus 16: colourName names such colours, but here they have no letter.
  for (int colour : {0, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 17, 30, -1}) {
    EXPECT_EQ(keyColourLetter(ItemKind::Key, colour), 0) << colour;
    EXPECT_EQ(keyColourLetter(ItemKind::Door, colour), 0) << colour;
  }
}

// A fake wall must read just like a normal one, so its name gives nothing away, while solid and
// breakable walls have names of their own. Space and the numbers outside the kinds give an empty
// name.
TEST(ThingNames, TerrainIsNamedAsItLooks) {
  const std::vector<std::pair<int, std::string>> names = {
      {TerrainKind::Normal, "a wall"},
      {TerrainKind::Space, ""},
      {TerrainKind::Solid, "a solid wall"},
      {TerrainKind::Fake, "a wall"},
      {TerrainKind::Breakable, "a cracked wall"},
      {TerrainKind::Line, "a wall"},
      {TerrainKind::Water, "water"},
      {TerrainKind::DoubleLines, "a wall"},
      {TerrainKind::Passage, "a passage"},
      {0, ""},
      {8, ""},
      {21, ""}};
  for (const auto& [kind, name] : names) EXPECT_EQ(terrainName(kind), name) << kind;
}

// Only keys and doors take their colour into the name; the other items read the same whatever
// their foreground. Colour 25 is 9 + 16 and so still light blue, while 40 has no name and leaves
// plain "a key".
TEST(ThingNames, ItemsAreNamedWithTheColourOfKeysAndDoors) {
  struct Named {
    int kind, foreground;
    std::string name;
  };
  const std::vector<Named> names = {{ItemKind::Ammo, 14, "ammunition"},
                                    {ItemKind::Torch, 6, "a torch"},
                                    {ItemKind::Gem, 11, "a gem"},
                                    {ItemKind::Key, 14, "a yellow key"},
                                    {ItemKind::Key, 1, "a blue key"},
                                    {ItemKind::Door, 5, "a magenta door"},
                                    {ItemKind::Door, 15, "a white door"},
                                    {ItemKind::Key, 4, "a red key"},
                                    {ItemKind::Door, 25, "a light blue door"},
                                    {ItemKind::Key, 40, "a key"},
                                    {ItemKind::None, 14, ""},
                                    {6, 14, ""}};
  // Only the kind and the foreground are set, since the expected names depend on nothing else; a
  // failure prints both numbers.
  for (const Named& named : names) {
    Item item;
    item.foreground = static_cast<int16_t>(named.foreground);
    item.kind = static_cast<int16_t>(named.kind);
    EXPECT_EQ(itemName(item), named.name) << named.kind << " in " << named.foreground;
  }
}

// Both still faces share one description, so the dark one is not told apart by name. No creature
// and a number outside the kinds give an empty name.
TEST(ThingNames, CreaturesAreNamedByHowTheyBehave) {
  const std::vector<std::pair<int, std::string>> names = {
      {CreatureKind::None, ""},
      {CreatureKind::StillFace, "a creature that stands still"},
      {CreatureKind::StillFaceDark, "a creature that stands still"},
      {CreatureKind::Ruffian, "a Ruffian"},
      {CreatureKind::Wanderer, "a wandering creature"},
      {7, ""}};
  for (const auto& [kind, name] : names) EXPECT_EQ(creatureName(kind), name) << kind;
}

}  // namespace
}  // namespace tarn::test
