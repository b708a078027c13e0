// The game and its editor in a browser's page, as the launcher runs them: the game folder is made
// from the shipped data, the game runs there, and whenever its menu hands over to the editor
// (temp.dat), the editor runs and then the game again. When the game ends, the page says so.
// Every game is recorded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

#include "editor/editor.h"
#include "frontends/browser/canvas_screen.h"
#include "frontends/browser/page_hooks.h"
#include "frontends/picture/font_pack.h"
#include "game/game.h"
#include "game/game_recorder.h"
#include "game/saved_game.h"
#include "programs/game_options.h"
#include "programs/launcher/game_folder.h"
#include "programs/launcher/hand_over.h"
#include "programs/launcher/recordings.h"
#include "programs/replay_check.h"
#include "scripts/object_scripts.h"
#include "shell/program_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tarn;

// Where the page's data puts the shipped files and the glyphs, and the game folder that the
// page keeps in the browser's storage.
const fs::path shippedFolder = "/shipped";
const fs::path glyphFile = "/fonts/text_fonts.bin";
const fs::path gameFolder = "/tarnwick";

std::optional<TextFonts> readGlyphs() {
  std::ifstream file(glyphFile, std::ios::binary);
  return unpackTextFonts(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The recordings of the last three games stay in the game folder, the newest as last.rec; the
// page offers it for download (page.js).
// The game that the page kept when its game last ended goes on; without one the game starts as
// ever.
StartOptions pageStart() {
  std::error_code ignored;
  if (!fs::exists(savedGameFileName, ignored)) return {};
  return readStartOptions(std::nullopt, savedGameFileName);
}

void playOnCanvas(const TextFonts& fonts) {
  CanvasScreen screen(fonts);
  GameState game(screen);
  installObjectScheduler(game);
  // The end of a tick is where a save goes on exactly: a hidden page keeps the game there, on
  // the next tick, whether or not an object acts on it.
  game.objectTurns = [](GameState& running) {
    runObjectTurns(running);
    if (!pageAsksToKeep()) return;
    keepGame(running);
    saveGameFolder();
  };
  game.ticksUntilObjectsAct = [](const GameState& running, int64_t limit) {
    return pageWaitsToKeep() ? int64_t{1} : ticksUntilObjectsAct(running, limit);
  };
  GameRecorder recorder{std::string(recordingScratch)};
  game.tape = &recorder;
  runGame(game, pageStart());
  if (recorder.finish(game)) keepNewRecording(".");
}

void editOnCanvas(const TextFonts& fonts) {
  EditorEnding ending;
  {
    CanvasScreen screen(fonts);
    EditorState editor(screen);
    ending = runEditorSession(editor);
  }
  if (!ending.farewell.empty()) std::puts(ending.farewell.c_str());
}

// Both programs in this page, with the game folder saved to the browser's storage on each side
// of the editor.
class PagePrograms : public Programs {
 public:
  explicit PagePrograms(const TextFonts& fonts) : fonts_(fonts) {}

  int playGame() override {
    playOnCanvas(fonts_);
    return 0;
  }
  int editBoards() override {
    saveGameFolder();
    editOnCanvas(fonts_);
    saveGameFolder();
    return 0;
  }

 private:
  const TextFonts& fonts_;
};

// The page's ?check=NAME (page.js): the recording replayed as --check replays it, its line on
// the console, so that a test compares it with the native program's.
bool checkedARecording(int argc, char** argv) {
  const auto options = readGameOptions(argc, argv);
  const GameOptions* chosen = std::get_if<GameOptions>(&options);
  if (chosen == nullptr || !chosen->check) return false;
  const CheckResult result = checkRecording(chosen->replay);
  std::printf("%s\n", result.line.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TextFonts> fonts = readGlyphs();
  if (!fonts) {
    std::fprintf(stderr, "Tarnwick: the page's glyphs in %s cannot be read\n", glyphFile.c_str());
    return 1;
  }
  std::error_code ignored;
  fs::create_directories(gameFolder, ignored);
  for (const std::string& note : prepareGameFolder(shippedFolder, gameFolder)) {
    std::fprintf(stderr, "Tarnwick: %s\n", note.c_str());
  }
  fs::current_path(gameFolder, ignored);
  if (checkedARecording(argc, argv)) return 0;
  PagePrograms programs(*fonts);
  playWithHandOver(programs, handOverFileName);
  announceEnd();
  return 0;
}
