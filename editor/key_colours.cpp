#include "key_colours.h"

#include <array>

#include "world/board.h"

namespace tarn {

namespace {

constexpr std::array<std::string_view, keyColourCount + 1> keyNames = {
    "", "blue", "green", "yellow", "white", "magenta"};

constexpr std::string_view keyColoursTaken = "keys and doors take 1, 2, 5, 14 and 15";

}  // namespace

std::string_view keyColourName(int slot) {
  return slot >= 1 && slot <= keyColourCount ? keyNames[slot] : "";
}

bool isKeyOrDoor(int16_t itemKind) {
  return itemKind == ItemKind::Key || itemKind == ItemKind::Door;
}

std::string keyColourProblem(int colour) {
  if (keySlotOfColour(colour) != 0) return "";
  return "colour " + std::to_string(colour) + " is not a key colour";
}

std::string keyColourNote(int colour) {
  const int slot = keySlotOfColour(colour);
  if (slot == 0) {
    return "Colour " + std::to_string(colour) +
           " is not a key colour: " + std::string(keyColoursTaken);
  }
  return "Key colour " + std::to_string(colour) + ", " + std::string(keyNames[slot]) + " (" +
         std::string(keyColoursTaken) + ")";
}

}  // namespace tarn
