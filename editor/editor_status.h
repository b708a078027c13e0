// The editor's command lines and brush sample below the board.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor_state.h"

namespace tarn {

inline constexpr std::string_view hintLine1 =
    "C) Change Foreground Color    B) Change Background Color";
inline constexpr std::string_view hintLine2 =
    "Q) Quits    S) Save Board    O) Open Board    T) Type    J) Object";
inline constexpr std::string_view hintLine3 = "') Refresh Screen    \\) Board Options";
// The keys the editor gained, on hint line 3's row after it, where no menu writes.
inline constexpr std::string_view hintLine4 = "K) Block  P) Paste  M) Map  N) New";
// Trying the board in the game, at the end of hint line 2's row.
inline constexpr std::string_view hintLine5 = "G) Play";

struct HintPlace {
  int row;
  int column;
  std::string_view text;
};
inline constexpr HintPlace hintPlaces[] = {{16, 3, hintLine1},
                                           {17, 3, hintLine2},
                                           {17, 71, hintLine5},
                                           {21, 3, hintLine3},
                                           {21, 44, hintLine4}};
// What save and open write over hint line 1 before the status rewrite restores it.
inline constexpr std::string_view fileHintLine =
    "C) Change Foreground Color    B)Change Background Color";

// The hint lines at their places, in the current colour.
void writeHintLines(TextScreen& screen);
// The sample of the brush at row 16, columns 70..72, in the brush's colours.
void redrawBrushSample(TextScreen& screen, const Brush& brush);
// The note on the panel's free row (row 22), in yellow on blue.
void writeNote(EditorState& editor);
// After every key of the main loop: the brush sample, the hint lines and the note.
void rewriteStatus(EditorState& editor);
// After a change that may touch the title too: the frame and the hint lines on the work page,
// then the full redraw.
void redrawFrameAndBoard(EditorState& editor);
// While it lives, the help's return draws the given menu again (after the status rewrite); the
// menu it stood for waits again once it ends.
class WaitingMenu {
 public:
  WaitingMenu(EditorState& editor, std::function<void()> show);
  ~WaitingMenu();
  WaitingMenu(const WaitingMenu&) = delete;
  WaitingMenu& operator=(const WaitingMenu&) = delete;

 private:
  EditorState& editor_;
  std::function<void()> before_;
};

// After the help: the board view came back over the whole screen, so the panel and the menu that
// waits are drawn again.
void showAfterHelp(EditorState& editor);

// The room-name and save prompts. F1 is not trapped while the line is typed: the help gives the
// board view back when it closes, which would hide the prompt and send the echo onto the board.
std::string readPromptLine(TextScreen& screen, std::string_view prompt);

}  // namespace tarn
