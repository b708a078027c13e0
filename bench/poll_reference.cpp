// The lower limit the idle benchmark compares the game with: a program that blocks in poll on
// its input and reads what comes, and does nothing else.
#include <poll.h>
#include <unistd.h>

int main() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  char bytes[256];
  while (poll(&input, 1, -1) >= 0) {
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return 0;
    if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) return 0;
  }
  return 1;
}
