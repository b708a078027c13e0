/*
 * Words the editor's messages about key and door colours, taking the verdict from keySlotOfColour:
 * a slot of 0 means the colour has no key.
 */
#include "key_colours.h"

#include "world/board.h"
#include "world/thing_names.h"

namespace tarn {

namespace {

constexpr std::string_view keyColoursTaken = "keys and doors take 1, 2, 5, 14 and 15";

}  // namespace

std::string_view keyColourName(int slot) {
  // The range test runs first, so keyColourOfSlot is not asked about slot 0 or one past
  // keyColourCount.
  return slot >= 1 && slot <= keyColourCount ? colourName(keyColourOfSlot(slot)) : "";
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
  return "Key colour " + std::to_string(colour) + ", " + std::string(keyColourName(slot)) + " (" +
         std::string(keyColoursTaken) + ")";
}

}  // namespace tarn
