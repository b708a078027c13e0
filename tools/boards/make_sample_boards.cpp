// Writes the sample boards into the given folder (data/ in the source tree):
//   make_sample_boards <folder>
#include <cstdio>
#include <string>

#include "sample_boards.h"
#include "world/board_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_boards <folder>\n");
    return 2;
  }
  for (tarn::samples::SampleBoard& sample : tarn::samples::sampleBoards()) {
    const std::string path = std::string(argv[1]) + "/" + sample.fileName;
    if (!tarn::saveBoard(*sample.board, path)) {
      std::fprintf(stderr, "make_sample_boards: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
