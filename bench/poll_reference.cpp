// The lower limits the idle benchmark compares the game with: a program that blocks in poll on
// its input and reads what comes, and does nothing else; or, given a rate and a size, one that
// also wakes that many times a second and writes that many bytes to the terminal each time (a
// cursor move and a character, over and over), as a game whose objects walk must at least.
//   bench/poll_reference [wake-ups a second] [bytes a wake-up]
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Moves and faces across the top rows, about as many bytes as the walkers' steps take.
std::string stepBytes(int size) {
  std::string bytes;
  for (int step = 0; static_cast<int>(bytes.size()) < size; ++step) {
    bytes +=
        "\x1b[" + std::to_string(3 + step % 10) + ";" + std::to_string(5 + step) + "H \xe2\x98\xba";
  }
  bytes.resize(static_cast<size_t>(size));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const int wakes = argc > 1 ? std::atoi(argv[1]) : 0;
  const std::string bytes = stepBytes(argc > 2 ? std::atoi(argv[2]) : 0);
  const int timeout = wakes > 0 ? 1000 / wakes : -1;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  char typed[256];
  for (;;) {
    const int ready = poll(&input, 1, timeout);
    if (ready < 0) return 1;
    if (ready == 0) {
      if (!bytes.empty() && write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) return 1;
      continue;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return 0;
    if (read(STDIN_FILENO, typed, sizeof typed) <= 0) return 0;
  }
}
