/*
 * Turns the numeric kinds and colours of a board into words through constant tables. Terrain,
 * items and creatures share one linear search, while a colour number indexes its table directly.
 * Keys and doors combine both lookups. A kind or colour without an entry gives empty text, and
 * returned views point at string literals, so they never dangle.
 */
#include "thing_names.h"

#include <array>

namespace tarn {

namespace {

constexpr int colourCount = 16;
constexpr int blinking = 16;

// The text-mode palette's colours, by their number.
constexpr std::array<std::string_view, colourCount> colourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

struct KindName {
  int kind;
  std::string_view name;
};

constexpr KindName terrainNames[] = {
    {TerrainKind::Normal, "a wall"},      {TerrainKind::Solid, "a solid wall"},
    {TerrainKind::Fake, "a wall"},        {TerrainKind::Breakable, "a cracked wall"},
    {TerrainKind::Line, "a wall"},        {TerrainKind::Water, "water"},
    {TerrainKind::DoubleLines, "a wall"}, {TerrainKind::Passage, "a passage"},
};

// Key and door carry no article, since itemName puts "a " and the colour before them.
constexpr KindName itemNames[] = {
    {ItemKind::Ammo, "ammunition"}, {ItemKind::Torch, "a torch"}, {ItemKind::Gem, "a gem"},
    {ItemKind::Key, "key"},         {ItemKind::Door, "door"},
};

constexpr KindName creatureNames[] = {
    {CreatureKind::StillFace, "a creature that stands still"},
    {CreatureKind::StillFaceDark, "a creature that stands still"},
    {CreatureKind::Ruffian, "a Ruffian"},
    {CreatureKind::Wanderer, "a wandering creature"},
};

template <size_t n>
std::string_view nameOf(const KindName (&table)[n], int kind) {
  for (const KindName& entry : table) {
    if (entry.kind == kind) return entry.name;
  }
  return "";
}

}  // namespace

std::string_view colourName(int colour) {
  if (colour < 0 || colour >= 2 * colourCount) return "";
  // Folds the blinking half onto the steady one: 30 % 16 = 14, "yellow".
  return colourNames[colour % blinking];
}

char keyColourLetter(int itemKind, int colour) {
  if (!isKeyOrDoor(itemKind) || keySlotOfColour(colour) == 0) return 0;
  // front() needs a non-empty name, so every colour with a key slot must lie in 0..31.
  const char letter = colourName(colour).front();
  // For a yellow door, 'y' - 'a' + 'A' gives 'Y'.
  return itemKind == ItemKind::Door ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string_view terrainName(int kind) {
  return nameOf(terrainNames, kind);
}

std::string itemName(const Item& item) {
  const std::string_view name = nameOf(itemNames, item.kind);
  if (!isKeyOrDoor(item.kind)) return std::string(name);
  const std::string_view colour = colourName(item.foreground);
  // The space comes with the colour, so a nameless colour leaves "a key", without a double space.
  return "a " + (colour.empty() ? "" : std::string(colour) + " ") + std::string(name);
}

std::string_view creatureName(int kind) {
  return nameOf(creatureNames, kind);
}

}  // namespace tarn
