// The harness's main where libFuzzer is not linked (g++, or a build without TARNWICK_FUZZ): runs
// each file given, and each file in a folder given, through the harness once. Arguments that
// start with "-" are libFuzzer's options and are passed over, so that one command replays a
// corpus with either build. A run ends as libFuzzer's would: on a crash, a failed check, memory
// past the bound, or an input that runs on past hangSeconds of CPU time.
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

// Far beyond what any corpus input takes: only a hang reaches it.
constexpr int hangSeconds = 10;

char current[4096];

void onHang(int) {
  static const char message[] = "replay: this input ran past its time: ";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  written = write(STDERR_FILENO, current, strlen(current));
  written = write(STDERR_FILENO, "\n", 1);
  abort();
}

void armHangGuard(const std::string& name) {
  snprintf(current, sizeof current, "%s", name.c_str());
  itimerval timer{};
  timer.it_value.tv_sec = hangSeconds;
  setitimer(ITIMER_PROF, &timer, nullptr);
}

void disarmHangGuard() {
  itimerval off{};
  setitimer(ITIMER_PROF, &off, nullptr);
}

std::vector<fs::path> inputsOf(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    const fs::path given = argv[i];
    if (!fs::is_directory(given)) {
      inputs.push_back(given);
      continue;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(given)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

std::vector<uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<fs::path> inputs = inputsOf(argc, argv);
  if (inputs.empty()) {
    fprintf(stderr, "replay: no input files given\n");
    return 1;
  }
  signal(SIGPROF, onHang);
  for (const fs::path& input : inputs) {
    fprintf(stderr, "Running: %s\n", input.c_str());
    const std::vector<uint8_t> bytes = bytesOf(input);
    armHangGuard(input.string());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    disarmHangGuard();
  }
  fprintf(stderr, "replay: %zu inputs ran\n", inputs.size());
  return 0;
}
