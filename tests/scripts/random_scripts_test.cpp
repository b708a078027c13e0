// Scripts of random lines, long, binary, half-commands and text blocks, run for many ticks: no
// crash, no access out of bounds (run under the sanitizer build), and the records stay in range.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scripted_board.h"

namespace tarn::test {
namespace {

// Fills boards with broken scripts and damaged object records, plays them, and checks after each
// tick that active objects and the key traps are still in order. Small random helpers feed
// randomLine and position, and scramble uses both on a freshly loaded board. The test then raises
// events, scripts keys, runs one tick and drops the keys left waiting, in that order. All choices
// come from one seeded generator, so adding or moving a draw changes everything after it.
class RandomScripts : public ScriptedBoard {
 protected:
  // The fixed seed gives the same boards on each run with the same standard library, so a failure
  // named by board and slot can be reached again.
  std::mt19937 random{20240611};

  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool chance(int percent) { return number(1, 100) <= percent; }

  // Any byte may turn up, zero and line ends included; a length of 0 gives an empty string.
  std::string randomBytes(int length) {
    std::string text;
    for (int n = 0; n < length; ++n) text += static_cast<char>(number(0, 255));
    return text;
  }

  // The list must not be empty: the range would be 0 to -1, which the distribution does not allow.
  std::string pick(const std::vector<std::string>& choices) {
    return choices[number(0, static_cast<int>(choices.size()) - 1)];
  }

  std::string commandFragment() {
    static const std::vector<std::string> heads = {"#put",
                                                   "#put ",
                                                   "#put e",
                                                   "#put n ",
                                                   "#put s red",
                                                   "#put w blue fake",
                                                   "#put x red  ",
                                                   "#give",
                                                   "#give ",
                                                   "#give ammo",
                                                   "#give torch 9",
                                                   "#give health 7",
                                                   "#give ammo 99999",
                                                   "#cycle",
                                                   "#cycle ",
                                                   "#cycle 9",
                                                   "#cycle 0",
                                                   "/n",
                                                   "/s",
                                                   "/e",
                                                   "/w",
                                                   "/u",
                                                   "/d",
                                                   "/r",
                                                   "/l",
                                                   "/i",
                                                   "#end",
                                                   "#die",
                                                   "#zap touch",
                                                   ";touch",
                                                   ":shot",
                                                   "  ;touch ",
                                                   " #end",
                                                   "$",
                                                   "$$",
                                                   "$ text",
                                                   "#ZAP TOUCH",
                                                   "#END",
                                                   "#win",
                                                   "#WIN"};
    std::string line = pick(heads);
    if (chance(30)) line += randomBytes(number(0, 12));
    return line;
  }

  std::string randomLine() {
    // 4 and 5 fall to the default, so with nine tenths of 3 nearly half of the lines (2.9 in 6)
    // are command fragments.
    switch (number(0, 5)) {
      case 0:
        return "";
      case 1:
        return randomBytes(number(1, 80));
      case 2:
        return std::string(1, '$').append(randomBytes(number(0, 200)));
      case 3:
        // About one line in sixty is a single byte repeated, at up to 70000 longer than a 16-bit
        // length can count.
        return chance(10) ? std::string(number(1000, 70000), static_cast<char>(number(0, 255)))
                          : commandFragment();
      default:
        return commandFragment();
    }
  }

  // Positions on, next to and far off the board.
  int16_t position(int high) {
    // A quarter of the positions are any 16-bit value, a quarter run from -2 to high + 2, and half
    // lie on the board.
    switch (number(0, 3)) {
      case 0:
        return static_cast<int16_t>(number(-32768, 32767));
      case 1:
        return static_cast<int16_t>(number(-2, high + 2));
      default:
        return static_cast<int16_t>(number(1, high));
    }
  }

  void scramble() {
    const int objects = number(1, maxObjects);
    BoardPlan plan;
    // Placeholders at an ordinary cell: the wild scripts and positions go straight into memory
    // after the load, as the loader would trim the lines.
    for (int i = 1; i <= objects; ++i) plan.objects.push_back(scriptedObject(5, 5, {"#end"}));
    load(plan);
    for (int i = 1; i <= objects; ++i) {
      std::vector<std::string> lines(number(0, maxScriptLines));
      for (std::string& line : lines) line = randomLine();
      // The text is made once and then copied, so all lines of this full-length script are the
      // same.
      if (chance(15))
        lines.assign(maxScriptLines, std::string("$").append(randomBytes(number(0, 70))));
      setScript(i, lines);
      // The line may lie past the script just set, whose length is not changed here.
      if (chance(20)) game.board.scriptLines[i][number(1, maxScriptLines)] = randomLine();
      BoardObject& o = object(i);
      o.x = position(boardWidth);
      o.y = position(boardHeight);
      if (chance(10)) o.lineCount = static_cast<int16_t>(number(-32768, 32767));
      if (chance(10)) {
        o.currentLine = static_cast<int16_t>(number(-32768, 32767));  // brought back by its step
      } else if (chance(20)) {
        // Reached by 18 objects in 100: a fifth of the nine tenths whose currentLine was left
        // alone.
        o.cycle = static_cast<int16_t>(number(-32768, 32767));
        o.tick = static_cast<int16_t>(number(-32768, 32767));
      }
    }
  }

  // Enough keys for a window in every slot: a stray key, Enter, and the key dropped after it.
  // Keys the windows left unread stay scripted for later ticks; pressing more on top would pile
  // them up, and a foreground beep, which moves the clock, would then deliver them all at once.
  void pressKeysForOneTick() {
    if (screen.scriptedKeysLeft() >= 3 * maxObjects) return;
    for (int i = 1; i <= maxObjects; ++i) {
      screen.pressKey(pick({keys::Up, keys::Down, "x", keys::F1, keys::F2, keys::F3}));
      screen.pressKey(keys::Enter);
      screen.pressKey(keys::Enter);
    }
  }
  void dropUnusedKeys() {
    // An empty key means that none is waiting; the poll itself takes the keys out, so the body
    // stays empty.
    while (!screen.pollKey().empty()) {
    }
  }
};

TEST_F(RandomScripts, RunWithoutHarm) {
  for (int board = 0; board < 120; ++board) {
    scramble();
    for (int n = 0; n < 300; ++n) {
      // The slot may lie beyond the objects of this board, so events are raised for empty slots
      // too.
      const int slot = number(1, maxObjects);
      if (chance(5)) touch(slot);
      if (chance(5)) shoot(slot);
      pressKeysForOneTick();
      tick(1);
      dropUnusedKeys();
      for (int i = 1; i <= maxObjects; ++i) {
        const BoardObject& o = object(i);
        // Slots that are not active are passed over: a currentLine that scramble set there may
        // never have been brought back.
        if (o.active <= 0) continue;
        ASSERT_LE(o.currentLine, maxScriptLines + 1) << "board " << board << " slot " << i;
        ASSERT_GE(game.board.events[i].idleCount, 0);
        ASSERT_LE(game.board.events[i].idleCount, 100);
      }
      ASSERT_TRUE(screen.trapOn(FunctionKey::F1));
      ASSERT_TRUE(screen.trapOn(FunctionKey::F2));
    }
    ASSERT_GE(player().ammo, 0);
    ASSERT_LE(player().ammo, 10000);
  }
}

}  // namespace
}  // namespace tarn::test
