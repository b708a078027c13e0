#include "hand_over.h"

namespace tarn {

namespace {

// True when the game left the file behind; removed, so the next game starts without it.
bool takeHandOver(const std::filesystem::path& handOver) {
  std::error_code ignored;
  return std::filesystem::remove(handOver, ignored);
}

}  // namespace

int playWithHandOver(Programs& programs, const std::filesystem::path& handOver) {
  for (;;) {
    const int status = programs.playGame();
    if (status != 0 || !takeHandOver(handOver)) return status;
    if (const int edited = programs.editBoards(); edited != 0) return edited;
  }
}

}  // namespace tarn
