// The child of the kill-during-save test: saves real boards through saveBoard until it is killed.
//   save_child <target> <first> <second>   loads both boards, says "ready" on stdout, then saves
//                                          them to the target in turn without end
//   save_child <target> <board>            saves the board once; exit status 0 when it saved
#include <unistd.h>

#include <memory>
#include <vector>

#include "world/board_file.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return 2;
  std::vector<std::unique_ptr<tarn::Board>> boards;
  for (int i = 2; i < argc; ++i) {
    auto board = std::make_unique<tarn::Board>();
    tarn::resetBoard(*board, tarn::Program::Editor);
    tarn::loadBoard(*board, argv[i], tarn::Program::Editor);
    boards.push_back(std::move(board));
  }
  if (boards.size() == 1) return tarn::saveBoard(*boards[0], argv[1]) ? 0 : 1;
  if (write(STDOUT_FILENO, "ready\n", 6) != 6) return 2;
  for (size_t n = 0;; ++n) {
    if (!tarn::saveBoard(*boards[n % 2], argv[1])) return 1;
  }
}
