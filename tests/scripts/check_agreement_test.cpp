// The editor's script check and the game agree: every line of the table is saved in a board,
// checked as a save checks it, and played by the real game loop for some ticks. The check finds
// no problem exactly where the game does what the line says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/script_check.h"
#include "game/game.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// The scripts the lines stand in; "<>" is the line under test.
using Script = std::vector<std::string>;
const Script plain = {"@Sage", "<>", "#end"};
const Script last = {"@Sage", "<>"};
// Touched and shot while waiting: a label that works gives one round.
const Script label = {"@Sage", "#end", "<>", "#give ammo 1", "#end"};
// The line is the zap; the touch handler ends on line 6, the shot handler gives a torch.
const Script zap = {"@Sage", "<>",    "#end",          ";touch", "#give ammo 1",
                    "#end",  ";shot", "#give torch 1", "#end"};
// The line closes the touch handler that the zap on line 2 blanks.
const Script closing = {"@Sage", "#zap touch", "#end",          ";touch", "#give ammo 1",
                        "<>",    ";shot",      "#give torch 1", "#end"};

// The game does what the line says.
const std::string same = "(as the line says)";

struct Form {
  std::string line;
  // What the line says it does, as play shows it (the observation below).
  std::string intent;
  // What the game does instead, when that differs; then what the check says about it.
  std::string plays = same;
  std::string problems = "";
  const Script* script = &plain;
  int x = 10, y = 5;
};

const std::string offBoard = "#put: the cell lies off the board: no change";
const std::string runsOn = "runs on past its last line: no #end";
const std::string inBlanks = "blanks around the command: the line does nothing";
const std::string pastHandler =
    "#zap: it blanks lines 4 to 9: end the touch handler with #end in small letters";
const std::string labelBlanked = "#zap: it blanks lines 4 to 9, another event label among them";

const Form forms[] = {
    // Nothing to do, and nothing done.
    {"", ""},
    {"@Sage", ""},
    {"Hello there", "?", "", "unknown command"},
    {"#giv ammo 5", "ammo +5", "", "unknown command"},
    {"#dies", "gone", "", "unknown command"},
    // Waiting and vanishing.
    {"#end", "", same, "", &last},
    {"#END", "", same, "", &last},
    {"#End", "", same, "", &last},
    {"#end\t", "", "runs on", inBlanks + "; " + runsOn, &last},
    {"#die", "gone"},
    {"#DIE", "gone"},
    {"#die\t", "gone", "", inBlanks},
    {"#die", "gone", same, "", &last},
    // The end of the adventure.
    {"#win", "adventure over"},
    {"#WIN", "adventure over"},
    {"#win\t", "adventure over", "", inBlanks},
    {"#win!", "adventure over", "", "unknown command"},
    {"#win", "adventure over", "adventure over, runs on", runsOn, &last},
    {"#give ammo 1", "ammo +1", "ammo +1, runs on", runsOn, &last},
    // Event labels.
    {";touch", "ammo +1", same, "", &label},
    {":touch", "ammo +1", same, "", &label},
    {";shot", "ammo +1", same, "", &label},
    {":shot", "ammo +1", same, "", &label},
    {";TOUCH", "ammo +1", same, "", &label},
    {":Shot", "ammo +1", same, "", &label},
    {" ;touch", "ammo +1", same, "", &label},  // the file keeps no blanks before a line
    {";touch\t", "ammo +1", "", "blanks around the label: no event finds it", &label},
    {";hit", "ammo +1", "", "unknown event label", &label},
    {"; touch", "ammo +1", "", "unknown event label", &label},
    {";touch;", "ammo +1", "", "unknown event label", &label},
    {"touch", "ammo +1", "", "unknown command", &label},
    // Moves.
    {"/n", "at 10,4"},
    {"/u", "at 10,4"},
    {"/s", "at 10,6"},
    {"/d", "at 10,6"},
    {"/e", "at 11,5"},
    {"/r", "at 11,5"},
    {"/w", "at 9,5"},
    {"/l", "at 9,5"},
    {"/N", "at 10,4"},
    {"/E", "at 11,5"},
    {"/n\t", "at 10,4", "", inBlanks},
    {"/ n", "at 10,4", "", "unknown move"},
    {"/q", "?", "", "unknown move"},
    {"/north", "at 10,4", "", "unknown move"},
    {"/i", "paused"},
    {"/I", "paused"},
    {"/i\t", "paused", "", inBlanks},
    // The pace.
    {"#cycle 3", "cycle 3"},
    {"#CYCLE 3", "cycle 3"},
    {"#Cycle 9", "cycle 9"},
    {"#cycle 3 slow", "cycle 3"},
    {"#cycle 3\t", "cycle 3"},
    {"#cycle\t3", "cycle 3"},
    {"#cycle 10", "cycle 10", "cycle 1", "#cycle: the pace must be one digit"},
    {"#cycle 3x", "cycle 3x", "cycle 3", "#cycle: the pace must be one digit"},
    {"#cycle 3.5", "cycle 3.5", "cycle 3", "#cycle: the pace must be one digit"},
    {"#cycle  3", "cycle 3", "beep", "#cycle: no digit in column 8"},
    {"#cycle x", "?", "beep", "#cycle: no digit in column 8"},
    {"#cycle", "?", "beep", "#cycle: no digit in column 8"},
    {"#cycle3", "cycle 3", "beep", "#cycle: no digit in column 8"},
    // Gifts; the player starts with health 50 of 100.
    {"#give ammo 5", "ammo +5"},
    {"#give torch 3", "torches +3"},
    {"#give health 9", "health +9"},
    {"#GIVE AMMO 5", "ammo +5"},
    {"#give ammo  5", "ammo +5"},
    {"#give ammo 5 ", "ammo +5"},  // the file keeps no spaces after a line
    {"#give ammo 25", "ammo +25", "ammo +5", "#give: the amount must be one digit"},
    {"#give ammo x", "?", "message Invalid #give typea <number>!",
     "#give: the amount must be one digit"},
    {"#give ammo 5\t", "ammo +5", "message Invalid #give typea <number>!",
     "#give: the amount must be one digit"},
    {"#give gold 5", "?", "message Invalid #give <type> number!", "#give: unknown type"},
    {"#give  ammo 5", "ammo +5", "message Invalid #give <type> number!",
     "#give: unknown type; #give: the amount must be one digit"},
    {"#give ammo\t5", "ammo +5", "message Invalid #give <type> number!",
     "#give: unknown type; #give: the amount must be one digit"},
    {"#give ammo", "?", "message Invalid #give <type> number!",
     "#give: unknown type; #give: the amount must be one digit"},
    {"#giveammo 5", "ammo +5", "message Invalid #give <type> number!", "#give: unknown type"},
    // Terrain next to the object: n and s step along the row, e and w along the column.
    {"#put n blue fake", "cell 9,5 kind 4 colour 1"},
    {"#put s red breakable", "cell 11,5 kind 5 colour 4"},
    {"#put e red fake", "cell 10,6 kind 4 colour 4"},
    {"#put w blue breakable", "cell 10,4 kind 5 colour 1"},
    {"#put x red fake", "cell 10,5 kind 4 colour 4"},
    {"#PUT E RED FAKE", "cell 10,6 kind 4 colour 4"},
    {"#put e fake", "cell 10,6 kind 4 colour 0"},
    {"#put e clear", "cell 10,6 kind 0 colour 0"},
    {"#put e  red  fake", "cell 10,6 kind 4 colour 4"},
    {"#put e\tred fake", "cell 10,6 kind 4 colour 4"},
    {"#put e green fake", "?", "cell 10,6 kind 4 colour 0", "#put: unknown colour word"},
    {"#put e blue wall", "?", "cell 10,6 kind 0 colour 1", "#put: unknown kind word"},
    {"#put e red\tfake", "cell 10,6 kind 4 colour 4", "cell 10,6 kind 0 colour 0",
     "#put: unknown kind word"},
    {"#put e red fake\t", "cell 10,6 kind 4 colour 4", "cell 10,6 kind 0 colour 4",
     "#put: unknown kind word"},
    {"#put q blue fake", "?", "cell 10,5 kind 4 colour 1", "#put: unknown direction letter"},
    {"#put", "?", "cell 10,5 kind 0 colour 0",
     "#put: unknown direction letter; #put: unknown kind word"},
    {"#put w blue fake", "cell 1,4 kind 4 colour 1", same, "", &plain, 1, 5},
    {"#put n blue fake", "cell 0,5 kind 4 colour 1", "", offBoard, &plain, 1, 5},
    {"#put s blue fake", "cell 79,5 kind 4 colour 1", "", offBoard, &plain, 78, 5},
    {"#put w blue fake", "cell 10,0 kind 4 colour 1", "", offBoard, &plain, 10, 1},
    {"#put e blue fake", "cell 10,14 kind 4 colour 1", "", offBoard, &plain, 10, 13},
    // Other boards; dest.tbk lies beside the board.
    {"#board dest", "board Dest"},
    {"#BOARD dest", "board Dest"},
    {"#board dest.tbk", "board Dest"},
    {"#board dest\t", "board Dest"},
    {"#board  dest", "board Dest"},
    {"#board dest", "board Dest", same, "", &last},
    {"#board DEST", "board Dest", "message Board not found: DEST",
     "#board: no board file DEST in this folder"},
    {"#board nowhere", "board nowhere", "message Board not found: nowhere",
     "#board: no board file nowhere in this folder"},
    {"#board nowhere", "board nowhere", "message Board not found: nowhere, runs on",
     "#board: no board file nowhere in this folder; " + runsOn, &last},
    {"#board", "?", "message Board not found: ", "#board: no board name"},
    // The zap blanks the touch handler only, and the shot handler still gives its torch.
    {"#zap touch", "torches +1, lines 4-6 blank", same, "", &zap},
    {"#ZAP TOUCH", "torches +1, lines 4-6 blank", same, "", &zap},
    {"#Zap Touch", "torches +1, lines 4-6 blank", same, "", &zap},
    {"#zap touch\t", "torches +1, lines 4-6 blank", "ammo +1, torches +1", inBlanks, &zap},
    {"#zap  touch", "torches +1, lines 4-6 blank", "ammo +1, torches +1",
     "#zap: only #zap touch is known", &zap},
    {"#zap tuch", "torches +1, lines 4-6 blank", "ammo +1, torches +1",
     "#zap: only #zap touch is known", &zap},
    {"#zaptouch", "torches +1, lines 4-6 blank", "ammo +1, torches +1",
     "#zap: only #zap touch is known", &zap},
    {"#zap touch", "?", "", "#zap: the script has no touch label"},
    {"#end", "torches +1, lines 4-6 blank", same, "", &closing},
    {"#END", "torches +1, lines 4-6 blank", "lines 4-9 blank", pastHandler, &closing},
    {"#End", "torches +1, lines 4-6 blank", "lines 4-9 blank", pastHandler, &closing},
    {"#end\t", "torches +1, lines 4-6 blank", "lines 4-9 blank", labelBlanked + "; " + inBlanks,
     &closing},
    {"#give health 1", "torches +1, lines 4-6 blank", "lines 4-9 blank", labelBlanked, &closing},
};

// The saved board of one form, in its own folder beside dest.tbk.
BoardPlan planOf(const Form& form) {
  Script script = *form.script;
  for (std::string& line : script) {
    if (line == "<>") line = form.line;
  }
  BoardPlan plan;
  plan.health = 50;
  plan.startX = 40;
  plan.startY = 12;
  plan.objects = {{"Sage", form.x, form.y, 15, 0, 1, script}};
  return plan;
}

std::string problemsOf(const std::string& path) {
  std::string text;
  for (const ScriptProblem& problem : checkBoardFile(path)) {
    text += (text.empty() ? "" : "; ") + problem.what;
  }
  return text;
}

void add(std::string& text, const std::string& part) {
  text += (text.empty() ? "" : ", ") + part;
}

void addGain(std::string& text, const char* name, int before, int after) {
  if (after != before) add(text, std::string(name) + " +" + std::to_string(after - before));
}

// Lines that had text and are empty now, as ranges.
void addBlankedLines(std::string& text, const Board& before, const Board& after) {
  for (int n = 1; n <= maxScriptLines; ++n) {
    auto blanked = [&](int m) {
      return m <= maxScriptLines && !before.scriptLines[1][m].empty() &&
             after.scriptLines[1][m].empty();
    };
    if (!blanked(n)) continue;
    int end = n;
    while (blanked(end + 1)) ++end;
    add(text, "lines " + std::to_string(n) + "-" + std::to_string(end) + " blank");
    n = end;
  }
}

// What play shows of the object's script, from the board before and after.
std::string observe(const Board& before, const GameState& game, int beeps) {
  if (game.boardsSent > 0) return "board " + game.board.boardName;
  const Board& after = game.board;
  const BoardObject& was = before.objects[1];
  const BoardObject& is = after.objects[1];
  std::string text;
  if (is.cycle != was.cycle) add(text, "cycle " + std::to_string(is.cycle));
  if (is.x != was.x || is.y != was.y) {
    add(text, "at " + std::to_string(is.x) + "," + std::to_string(is.y));
  }
  if (is.active == 0) add(text, "gone");
  if (after.events[1].idleCount > 0) add(text, "paused");
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) {
      const Cell& cell = after.cells[x][y];
      if (cell == before.cells[x][y]) continue;
      add(text, "cell " + std::to_string(x) + "," + std::to_string(y) + " kind " +
                    std::to_string(cell.kind) + " colour " + std::to_string(cell.foreground));
    }
  }
  addGain(text, "ammo", before.player.ammo, after.player.ammo);
  addGain(text, "torches", before.player.torches, after.player.torches);
  addGain(text, "health", before.player.health, after.player.health);
  addBlankedLines(text, before, after);
  if (beeps > 0) add(text, "beep");
  if (game.messagePending) add(text, "message " + game.messageText);
  if (game.adventure.finished) add(text, "adventure over");
  if (is.active > 0 && is.currentLine > is.lineCount) add(text, "runs on");
  return text;
}

int beepsOf(const MemoryScreen& screen) {
  int beeps = 0;
  for (const SoundEvent& sound : screen.sounds()) beeps += sound.kind == SoundEvent::Kind::Beep;
  return beeps;
}

// Closes every window at once, as a replay in haste does.
class ClosingWindows final : public GameTape {
 public:
  bool closesWindow(GameState&) override { return true; }
};

// The real main loop, the object scheduler installed as the program installs it; the player
// touches and shoots the object after a few ticks.
std::string play(const std::string& path) {
  MemoryScreen screen;
  GameState game{screen};
  ClosingWindows closing;
  useTape(game, closing);
  installObjectScheduler(game);
  game.settings.gameSpeed = 0;
  startGame(game);
  loadBoardOnScreen(game.display, path, false);
  game.boardFolder.path = fs::current_path();
  game.messagePending = false;
  screen.clearSounds();
  const auto before = std::make_unique<Board>(game.board);
  runTicks(game, 5);
  if (game.boardsSent == 0) {
    game.board.events[1].touchPending = true;
    game.board.events[1].shotPending = true;
  }
  runTicks(game, 10);
  return observe(*before, game, beepsOf(screen));
}

TEST(CheckAgreement, TheCheckFindsAProblemExactlyWhereTheGameDoesOtherwise) {
  InTempDir here;
  BoardPlan dest;
  dest.title = "Dest";
  dest.writeTo("dest.tbk");
  for (const Form& form : forms) {
    const std::string path = planOf(form).writeTo("checked.tbk");
    const std::string played = play(path);
    const std::string problems = problemsOf(path);
    const std::string where =
        "\"" + form.line + "\" at " + std::to_string(form.x) + "," + std::to_string(form.y);
    EXPECT_EQ(played, form.plays == same ? form.intent : form.plays) << where;
    EXPECT_EQ(problems, form.problems) << where;
    EXPECT_EQ(problems.empty(), played == form.intent)
        << where << ": the check says \"" << problems << "\" where the game plays \"" << played
        << "\"";
  }
}

}  // namespace
}  // namespace tarn::test
