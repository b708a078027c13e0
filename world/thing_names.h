// The words for what a board shows: the sixteen colours by name, the letters that mark keys and
// doors by colour, and the names of terrain, items and creatures as a player sees them. Every
// text that puts the board into words (the game's description of the surroundings, the message
// log's lines, the page's text for screen readers) takes them from here, so that the same thing
// has the same name everywhere.
#pragma once

#include <string>
#include <string_view>

#include "board.h"

namespace tarn {

// "black", "blue", ... "white" for 0..15; a blinking colour (16..31) has its steady colour's name;
// "" for any other value.
std::string_view colourName(int colour);

// The letter that marks a key (small) or a door (capital) of one of the five key colours when
// colours are shown as letters: the first letter of the colour's name, b g y w m. 0 for any
// other item, and for a key or door of a colour that belongs to no key, which keeps its glyph.
char keyColourLetter(int itemKind, int colour);

// What a terrain kind looks like: "a wall", "a solid wall", "a cracked wall", "water", "a
// passage"; "" for open ground and for kinds drawn blank. A fake wall is "a wall": it looks like
// one.
std::string_view terrainName(int kind);

// "ammunition", "a torch", "a gem", "a yellow key", "a yellow door" (a key or door of a colour
// without a name is "a key", "a door"); "" for an item that is not drawn.
std::string itemName(const Item& item);

// "a Ruffian", "a wandering creature", "a creature that stands still"; "" for one not drawn.
std::string_view creatureName(int kind);

}  // namespace tarn
