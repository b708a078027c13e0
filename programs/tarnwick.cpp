// The game.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "frontends/front_end.h"
#include "persistence/game_recorder.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "programs/game_options/game_options.h"
#include "programs/game_options/replay_check.h"
#include "screen/printable.h"
#include "scripts/object_scripts.h"
#include "view/frame.h"

namespace {

// How the program ends: its status and a line for after the screen is given back.
struct Ending {
  int status = 0;
  std::string line;
};

// Plays on the screen until the menu ends the game or the user closes it from outside (Ctrl-C,
// a termination signal, a closed terminal): the game then unwinds, so the screen is given back,
// and a recording is written in either case.
Ending play(tarn::TextScreen& screen, tarn::GameTape* tape, tarn::GameRecorder* recorder,
            const tarn::StartOptions& start, const tarn::GameOptions& chosen) {
  tarn::GameState game(screen);
  game.files.keepsGame = !chosen.noKeep && !chosen.tried;
  game.endsOnEsc = chosen.tried;
  game.display.plain = chosen.plain;
  tarn::installObjectScheduler(game);
  if (tape) tarn::useTape(game, *tape);
  Ending ending;
  try {
    tarn::runGame(game, start);
  } catch (const tarn::ScreenClosed& closed) {
    ending.status = 128 + closed.signal;
  }
  if (recorder && !recorder->finish(game)) {
    ending.line = "tarnwick: the recording could not be written";
    ending.status = ending.status == 0 ? 1 : ending.status;
  }
  return ending;
}

// With --plain the terminal's cursor rests on the status line, where a screen reader reads.
tarn::FrontEndChoices frontEndChoices(const tarn::GameOptions& chosen) {
  if (!chosen.plain) return {};
  return {.restRow = tarn::statusLineRow, .restColumn = tarn::statusLineColumn};
}

// The recording is written when the game ends: a folder it cannot be written in is said before
// the game starts, not after it.
bool canWriteBeside(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

// The check's line: a refusal on stderr like every other, the verdict on stdout.
int reportCheck(const tarn::CheckResult& result) {
  if (result.status == 2) {
    std::fprintf(stderr, "tarnwick: %s\n", result.line.c_str());
  } else {
    std::printf("%s\n", result.line.c_str());
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = tarn::readGameOptions(argc, argv);
  if (const std::string* problem = std::get_if<std::string>(&options)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 2;
  }
  const tarn::GameOptions& chosen = std::get<tarn::GameOptions>(options);
  if (chosen.check) return reportCheck(tarn::checkRecording(chosen.replay));
  // A board that cannot be opened ends the program before it takes the screen; a refused save
  // is said, and the board named beside it opens instead.
  const tarn::StartOptions start = tarn::readStartOptions(chosen.board, chosen.resume);
  if (!start.error.empty()) {
    std::fprintf(stderr, "%s\n", tarn::printableText(start.error, 200).c_str());
    return 2;
  }
  if (!start.refusal.empty()) std::fprintf(stderr, "%s\n", start.refusal.c_str());
  std::optional<tarn::GameReplay> replay;
  if (!chosen.replay.empty()) {
    replay.emplace(chosen.replay, tarn::ReplayMode{.fast = chosen.fast, .endsGame = false});
    const std::string problem = replay->verify();
    if (!problem.empty()) {
      std::fprintf(stderr, "tarnwick: %s\n", problem.c_str());
      return 2;
    }
  }
  std::optional<tarn::GameRecorder> recorder;
  if (!chosen.record.empty()) {
    if (!canWriteBeside(chosen.record)) {
      std::fprintf(stderr, "tarnwick: a recording cannot be written in the folder of %s\n",
                   tarn::printableText(chosen.record, 200).c_str());
      return 2;
    }
    recorder.emplace(chosen.record);
  }
  tarn::GameTape* tape = replay     ? static_cast<tarn::GameTape*>(&*replay)
                         : recorder ? static_cast<tarn::GameTape*>(&*recorder)
                                    : nullptr;
  Ending ending;
  {
    auto screen = tarn::openFrontEnd(frontEndChoices(chosen));
    if (!screen) return 1;
    ending = play(*screen, tape, recorder ? &*recorder : nullptr, start, chosen);
  }
  if (!ending.line.empty()) std::fprintf(stderr, "%s\n", ending.line.c_str());
  return ending.status;
}
