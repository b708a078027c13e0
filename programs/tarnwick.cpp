// The game.
#include <cstdio>
#include <memory>
#include <optional>

#include "frontends/front_end.h"
#include "frontends/headless/headless_screen.h"
#include "game/game.h"
#include "game/game_recorder.h"
#include "game/game_replay.h"
#include "game_options.h"
#include "screen/printable.h"
#include "scripts/object_scripts.h"

namespace {

// How the program ends: its status and a line for after the screen is given back.
struct Ending {
  int status = 0;
  std::string line;
};

// Plays on the screen until the menu ends the game or the user closes it from outside (Ctrl-C,
// a termination signal, a closed terminal): the game then unwinds, so the screen is given back,
// and a recording is written in either case.
Ending play(tarn::TextScreen& screen, tarn::GameTape* tape, tarn::GameRecorder* recorder) {
  tarn::GameState game(screen);
  game.objectTurns = tarn::runObjectTurns;
  game.tape = tape;
  Ending ending;
  try {
    tarn::runGame(game);
  } catch (const tarn::ScreenClosed& closed) {
    ending.status = 128 + closed.signal;
  }
  if (recorder && !recorder->finish(game)) {
    ending.line = "tarnwick: the recording could not be written";
    ending.status = ending.status == 0 ? 1 : ending.status;
  }
  return ending;
}

// The replay on no screen at all: one line, and 0 when it kept in step to its end.
int check(const std::string& path) {
  tarn::HeadlessScreen screen;
  tarn::GameReplay replay(path, {.fast = true, .endsGame = true});
  try {
    play(screen, &replay, nullptr);
  } catch (const tarn::WaitsForAKey&) {
    std::printf("out of step: the game waits for a key that the recording does not press\n");
    return 1;
  }
  if (!replay.outOfStep().empty()) {
    std::printf("%s\n", replay.outOfStep().c_str());
    return 1;
  }
  std::printf("%s\n", replay.finalLine().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = tarn::readGameOptions(argc, argv);
  if (const std::string* problem = std::get_if<std::string>(&options)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 2;
  }
  const tarn::GameOptions& chosen = std::get<tarn::GameOptions>(options);
  std::optional<tarn::GameReplay> replay;
  if (!chosen.replay.empty()) {
    replay.emplace(chosen.replay, tarn::ReplayMode{.fast = chosen.fast, .endsGame = false});
    const std::string problem = replay->verify();
    if (!problem.empty()) {
      std::fprintf(stderr, "tarnwick: %s\n", problem.c_str());
      return 2;
    }
    if (chosen.check) return check(chosen.replay);
  }
  std::optional<tarn::GameRecorder> recorder;
  if (!chosen.record.empty()) recorder.emplace(chosen.record);
  tarn::GameTape* tape = replay     ? static_cast<tarn::GameTape*>(&*replay)
                         : recorder ? static_cast<tarn::GameTape*>(&*recorder)
                                    : nullptr;
  Ending ending;
  {
    auto screen = tarn::openFrontEnd();
    if (!screen) return 1;
    ending = play(*screen, tape, recorder ? &*recorder : nullptr);
  }
  if (!ending.line.empty()) std::fprintf(stderr, "%s\n", ending.line.c_str());
  return ending.status;
}
