// What the editor's undo history costs: the heap that 200 steps of one kind take (each step keeps
// the values it replaced and the values it set), and the time of the comparison that runs after
// every key. Run: build/bench/undo_history_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "editor/undo_history.h"

namespace tarn {
namespace {

constexpr int steps = 200;

size_t heapInUse() {
  return mallinfo2().uordblks;
}

Board editorBoard() {
  Board board;
  resetBoard(board, Program::Editor);
  return board;
}

// One placement of terrain: a single cell changes.
void placeTerrain(Board& board, int step) {
  board.cells[1 + step % boardWidth][1 + step / boardWidth % boardHeight].kind =
      static_cast<int16_t>(step % 2 == 0 ? TerrainKind::Normal : TerrainKind::Solid);
}

// An object with a full script: 150 lines of 59 characters.
void giveLongScript(Board& board) {
  board.objects[1].lineCount = maxScriptLines;
  for (int line = 1; line <= maxScriptLines; ++line) {
    board.scriptLines[1][line] = std::string(59, 'a');
  }
}

std::string lineOfStep(int step) {
  return std::string(58, 'a') + static_cast<char>('0' + step % 10);
}

// An edit of one line of the long script.
void editOneLine(Board& board, int step) {
  board.scriptLines[1][1 + step % maxScriptLines] = lineOfStep(step);
}

// An edit that rewrites every line of the long script.
void rewriteLongScript(Board& board, int step) {
  for (int line = 1; line <= maxScriptLines; ++line) board.scriptLines[1][line] = lineOfStep(step);
}

// A fill of the whole board.
void fillBoard(Board& board, int step) {
  for (auto& column : board.cells) {
    for (Cell& cell : column) cell.foreground = static_cast<int16_t>(step % 16);
  }
}

template <void (*change)(Board&, int)>
void BM_TwoHundredSteps(benchmark::State& state) {
  for (auto _ : state) {
    Board board = editorBoard();
    giveLongScript(board);
    UndoHistory history;
    startHistory(history, board);
    const size_t before = heapInUse();
    for (int step = 1; step <= steps; ++step) {
      change(board, step);
      recordStep(history, board, "step");
    }
    state.counters["heap_bytes"] = static_cast<double>(heapInUse() - before);
    benchmark::DoNotOptimize(history.steps.size());
  }
  state.counters["sizeof_Board"] = sizeof(Board);
  state.counters["sizeof_BoardChange"] = sizeof(BoardChange);
}
BENCHMARK(BM_TwoHundredSteps<placeTerrain>)->Name("TwoHundredPlacements")->Iterations(3);
BENCHMARK(BM_TwoHundredSteps<editOneLine>)->Name("TwoHundredOneLineEdits")->Iterations(3);
BENCHMARK(BM_TwoHundredSteps<rewriteLongScript>)->Name("TwoHundredScriptRewrites")->Iterations(3);
BENCHMARK(BM_TwoHundredSteps<fillBoard>)->Name("TwoHundredWholeBoardFills")->Iterations(3);

// The comparison after a key that changed nothing, on a board with a full script.
void BM_KeyWithoutChange(benchmark::State& state) {
  Board board = editorBoard();
  giveLongScript(board);
  UndoHistory history;
  startHistory(history, board);
  for (auto _ : state) benchmark::DoNotOptimize(recordStep(history, board, "none"));
}
BENCHMARK(BM_KeyWithoutChange);

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
