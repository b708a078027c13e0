#include "board_loading.h"

#include "frame.h"
#include "renderer.h"
#include "world/board_file.h"

namespace tarn {

namespace {

// Each row of a board that grows row by row is shown this long, one tick of the PC's timer
// (1/18.2 s): long enough to be seen, and the whole board stands in under a second.
constexpr Micros rowShownFor = 10'000'000 / 182;

class DrawingObserver : public BoardLoadObserver {
 public:
  DrawingObserver(Display& display, bool redrawEachRow)
      : display_(display), redrawEachRow_(redrawEachRow) {}

  void loadStarted() override { display_.screen.clearScreen(); }
  void titleRead() override {
    display_.screen.setPage(workPage);
    drawFrame(display_);
  }
  void rowRead(int) override {
    if (!redrawEachRow_) return;
    redrawBoard(display_);
    display_.screen.showFor(rowShownFor);
  }
  void loadFinished() override {
    if (display_.program == Program::Editor) {
      display_.cursorX = display_.board.player.x;
      display_.cursorY = display_.board.player.y;
    }
    redrawBoard(display_);
  }

 private:
  Display& display_;
  bool redrawEachRow_;
};

}  // namespace

void loadBoardOnScreen(Display& display, const std::string& path, bool redrawEachRow) {
  loadBoardOnScreen(display, openRegularFile(path, largestBoardFile), redrawEachRow);
}

void loadBoardOnScreen(Display& display, ReadableFile file, bool redrawEachRow) {
  DrawingObserver observer(display, redrawEachRow && display.program == Program::Game);
  loadBoard(display.board, std::move(file), display.program, &observer);
}

}  // namespace tarn
