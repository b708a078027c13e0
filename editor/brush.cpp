#include "brush.h"

#include <string>
#include <string_view>

#include "editor_status.h"
#include "key_colours.h"
#include "object_editing.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr std::string_view typeMenu = "1) Terrain    2) Creature    3) Objects    4) Other";
constexpr std::string_view terrainMenu1 =
    "F) Fake   N) Normal   S) Solid   P) Space   B) Breakable   L) Line   W) Water";
constexpr std::string_view terrainMenu2 = "A) Passage (Not functional yet)   D) Double Lines";
constexpr std::string_view creatureMenu = "R) Ruffian";
constexpr std::string_view playerObjectMenu = "P) Player   O) Object";
constexpr std::string_view itemMenu = "T) Torch   A) Ammo   G) Gem   D) Door   K) Key";

struct TerrainChoice {
  char letter;
  int16_t kind;
};
constexpr TerrainChoice terrainChoices[] = {
    {'w', TerrainKind::Water},     {'n', TerrainKind::Normal},      {'l', TerrainKind::Line},
    {'b', TerrainKind::Breakable}, {'f', TerrainKind::Fake},        {'s', TerrainKind::Solid},
    {'p', TerrainKind::Space},     {'d', TerrainKind::DoubleLines}, {'a', TerrainKind::Passage},
};

struct ItemChoice {
  char letter;
  int16_t kind;
};
constexpr ItemChoice itemChoices[] = {
    {'d', ItemKind::Door},  {'k', ItemKind::Key}, {'a', ItemKind::Ammo},
    {'t', ItemKind::Torch}, {'g', ItemKind::Gem},
};

void writeMenuLine(TextScreen& screen, int row, std::string_view text) {
  screen.setCursor(row, 2);
  screen.writeLine(text);
}

void clearMenuRow(TextScreen& screen, int row) {
  writeMenuLine(screen, row, std::string(78, ' '));
}

// A choice handler returns false for a key that is not one of its letters.
using Choose = bool (*)(EditorState&, char);

// What a menu writes on rows 19 and 20 when it opens, and again whenever the editor comes back
// to it while it waits: after the help, the character picker and the script editor.
struct MenuRows {
  std::string_view row19;
  std::string_view row20;
  enum class Row20 { Written, Cleared, Kept } row20Is;
};

void showMenuRows(TextScreen& screen, const MenuRows& rows) {
  screen.setColour(15, 1);
  clearMenuRow(screen, 19);
  writeMenuLine(screen, 19, rows.row19);
  if (rows.row20Is == MenuRows::Row20::Cleared) clearMenuRow(screen, 20);
  if (rows.row20Is == MenuRows::Row20::Written) writeMenuLine(screen, 20, rows.row20);
}

// Polls until a key that is not one of the menu's letters, which closes the menu and is used up.
void runSubMenu(EditorState& editor, const MenuRows& rows, Choose choose) {
  const auto show = [&editor, &rows] { showMenuRows(editor.screen, rows); };
  const WaitingMenu waiting(editor, show);
  show();
  for (;;) {
    const std::string key = lowerKey(editor.screen.waitForKey());
    if (key.size() != 1 || !choose(editor, key[0])) return;
    show();
  }
}

bool chooseTerrain(EditorState& editor, char letter) {
  for (const TerrainChoice& choice : terrainChoices) {
    if (choice.letter != letter) continue;
    editor.brush.target = BrushTarget::Terrain;
    editor.brush.terrain = choice.kind;
    editor.brush.sampleGlyph = terrainGlyph(choice.kind, Program::Editor);
    return true;
  }
  return false;
}

bool chooseCreature(EditorState& editor, char letter) {
  if (letter != 'r') return false;
  editor.brush.target = BrushTarget::Creature;
  editor.brush.code = CreatureKind::Ruffian;
  editor.brush.sampleGlyph = creatureGlyph(CreatureKind::Ruffian);
  return true;
}

bool choosePlayerOrObject(EditorState& editor, char letter) {
  if (letter == 'p') {
    editor.board.player.x = editor.display.cursorX;
    editor.board.player.y = editor.display.cursorY;
    // The start mark moves at once, not at the next move.
    refreshScreen(editor.display);
    return true;
  }
  if (letter == 'o') {
    makeObjectBrush(editor);
    return true;
  }
  return false;
}

bool chooseItem(EditorState& editor, char letter) {
  for (const ItemChoice& choice : itemChoices) {
    if (choice.letter != letter) continue;
    editor.brush.target = BrushTarget::Item;
    editor.brush.code = choice.kind;
    editor.brush.sampleGlyph = itemGlyph(choice.kind);
    return true;
  }
  return false;
}

constexpr MenuRows terrainRows{terrainMenu1, terrainMenu2, MenuRows::Row20::Written};
// The creature menu leaves row 20 as it stands.
constexpr MenuRows creatureRows{creatureMenu, "", MenuRows::Row20::Kept};
constexpr MenuRows playerObjectRows{playerObjectMenu, "", MenuRows::Row20::Cleared};
constexpr MenuRows itemRows{itemMenu, "", MenuRows::Row20::Cleared};
// Shown again over a sub-menu's longer line, so the row is cleared first.
constexpr MenuRows typeRows{typeMenu, "", MenuRows::Row20::Kept};

// Colours run through 0..15; a colour from a hand-made file outside that range starts again at 0.
int16_t nextColour(int16_t colour) {
  return colour >= 0 && colour < 15 ? static_cast<int16_t>(colour + 1) : int16_t{0};
}

// The menus stand on the blue panel; before the first status rewrite the colour is still the
// brush sample's black background. After the "3" sub-menu the type menu waits again, and says so.
void runTypeMenu(EditorState& editor) {
  const auto show = [&editor] { showMenuRows(editor.screen, typeRows); };
  const WaitingMenu waiting(editor, show);
  editor.screen.setColour(15, 1);
  writeMenuLine(editor.screen, 19, typeMenu);
  for (;;) {
    // The type menu compares its keys as typed.
    const std::string key = editor.screen.waitForKey();
    if (key == "1") return runSubMenu(editor, terrainRows, chooseTerrain);
    if (key == "2") return runSubMenu(editor, creatureRows, chooseCreature);
    if (key == "4") return runSubMenu(editor, itemRows, chooseItem);
    if (key != "3") return;
    runSubMenu(editor, playerObjectRows, choosePlayerOrObject);
    show();
  }
}

// A background of 8..15 shows as its low three bits.
bool coloursLookAlike(const Brush& brush) {
  return brush.sampleGlyph != ' ' && brush.foreground == (brush.background & 7);
}

}  // namespace

void noteBrushColours(EditorState& editor, bool pickedUp) {
  const Brush& brush = editor.brush;
  const std::string colours =
      std::to_string(brush.foreground) + " on " + std::to_string(brush.background);
  const bool keyOrDoor = brush.target == BrushTarget::Item && isKeyOrDoor(brush.code);
  if (keyOrDoor && keySlotOfColour(brush.foreground) == 0) {
    editor.note = keyColourNote(brush.foreground);
  } else if (coloursLookAlike(brush)) {
    editor.note = pickedUp ? "Picked up " + colours + ": foreground and background look alike"
                           : "Foreground and background look alike: what it places will not show";
  } else if (pickedUp) {
    editor.note = "Picked up " + colours;
  } else if (keyOrDoor) {
    editor.note = keyColourNote(brush.foreground);
  }
}

void chooseBrush(EditorState& editor) {
  runTypeMenu(editor);
  // The character picker (and the help) copy the shown page, open menu included, to the work
  // page on which full redraws are composed; the finished board replaces that copy, so that the
  // next full redraw brings the key legend back instead of the closed menu.
  editor.screen.copyPage(terrainPage, workPage);
  // A closed menu leaves nothing behind on rows 19 and 20.
  refreshScreen(editor.display);
  noteBrushColours(editor, false);
}

void nextForeground(EditorState& editor) {
  editor.brush.foreground = nextColour(editor.brush.foreground);
  redrawBrushSample(editor.screen, editor.brush);
  noteBrushColours(editor, false);
}

void nextBackground(EditorState& editor) {
  editor.brush.background = nextColour(editor.brush.background);
  redrawBrushSample(editor.screen, editor.brush);
  noteBrushColours(editor, false);
}

}  // namespace tarn
