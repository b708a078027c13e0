// Libraries print their complaints straight to stderr: audio back ends without a sound card, the
// X and GL libraries under a window. On a full-screen terminal, or the terminal a window was
// started from, that would scribble over the screen; while a QuietStderr lives, stderr goes to
// /dev/null.
#pragma once

namespace tarn {

class QuietStderr {
 public:
  enum class When { Always, OnATerminal };
  explicit QuietStderr(When when = When::Always);
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // The stderr it stands in for, or -1 when it changed nothing.
  int saved() const { return saved_; }

 private:
  int saved_ = -1;
};

}  // namespace tarn
