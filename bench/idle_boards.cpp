// Writes the boards the idle benchmarks play into a folder: walkers.tbk, ten objects that walk
// to and fro without end (each script sends the player back onto the board when it has run), and
// empty.tbk, where nothing moves or blinks (the page's benchmark opens it from a link), and
// over.tbk, whose health 0 ends the game as it opens.
//   build/bench/idle_boards <folder>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  tarn::test::BoardPlan plan;
  plan.title = "Ten Walkers";
  plan.startX = 2;
  plan.startY = 13;
  for (int n = 0; n < 10; ++n) {
    std::vector<std::string> lines = {"@walker", "#cycle 3"};
    for (int step = 0; step < 72; ++step) lines.push_back(step % 24 < 12 ? "/e" : "/w");
    lines.push_back("#board walkers");
    plan.objects.push_back({"walker", 5 + n * 3, 2 + n, 10 + n % 6, 0, 1, lines});
  }
  plan.writeTo(std::string(argv[1]) + "/walkers.tbk");
  tarn::test::BoardPlan empty;
  empty.title = "Empty Board";
  empty.writeTo(std::string(argv[1]) + "/empty.tbk");
  tarn::test::BoardPlan over;
  over.title = "Game Over";
  over.health = 0;
  over.writeTo(std::string(argv[1]) + "/over.tbk");
  return 0;
}
