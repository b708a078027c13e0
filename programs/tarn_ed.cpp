// The board editor.
#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "editor/editor.h"
#include "frontends/front_end.h"

namespace {

// A terminal that has gone away is told nothing.
bool outputGone() {
  pollfd watched{STDOUT_FILENO, POLLOUT, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

int main() {
  tarn::EditorEnding ending;
  {
    auto screen = tarn::openFrontEnd();
    if (!screen) return 1;
    tarn::EditorState editor(*screen);
    ending = tarn::runEditorSession(editor);
  }
  // The screen is given back by now, so the line stays on the terminal.
  if (!ending.farewell.empty() && !outputGone()) std::cout << ending.farewell << std::endl;
  return ending.status;
}
