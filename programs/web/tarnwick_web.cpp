// The game and its editor in a browser's page, as the launcher runs them: the game folder is made
// from the shipped data, the game runs there, and whenever its menu hands over to the editor
// (temp.dat), the editor runs and then the game again. When the game ends, the page says so.
// Every game is recorded.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "editor/editing_steps.h"
#include "editor/editor.h"
#include "frontends/browser/canvas_screen.h"
#include "frontends/browser/page_hooks.h"
#include "frontends/picture/font_pack.h"
#include "game/adventure.h"
#include "game/game.h"
#include "game/game_menu.h"
#include "persistence/game_recorder.h"
#include "persistence/game_session.h"
#include "persistence/saved_game.h"
#include "programs/game_options/game_options.h"
#include "programs/game_options/replay_check.h"
#include "programs/launcher/game_folder.h"
#include "programs/launcher/hand_over.h"
#include "programs/launcher/recordings.h"
#include "scripts/object_scripts.h"
#include "shell/board_opening.h"
#include "shell/file_picker.h"
#include "shell/program_files.h"
#include "world/file_reading.h"
#include "world/file_writing.h"
#include "world/program_file_names.h"

namespace {

namespace fs = std::filesystem;
using namespace tarn;

// Where the page's data puts the shipped files and the glyphs, and the game folder that the
// page keeps in the browser's storage.
const fs::path shippedFolder = "/shipped";
const fs::path glyphFile = "/fonts/text_fonts.bin";
const fs::path gameFolder = "/tarnwick";
// An exported page's boards, which the page fetched in place of the adventure's.
const fs::path exportedFolder = "/exported";

std::optional<TextFonts> readGlyphs() {
  const std::optional<std::string> bytes = readRegularFile(glyphFile.string(), largestFontFile);
  if (!bytes) return std::nullopt;
  return unpackTextFonts(*bytes);
}

// The board the page opens first, once: the one its address carries, or an exported page's
// start board. Its folder and name, or none.
struct FirstBoard {
  fs::path folder;
  std::string name;
};

std::optional<FirstBoard> takeFirstBoard() {
  std::string folder = takeFirstBoardFolderFromPage();
  std::string name = takeFirstBoardNameFromPage();
  if (name.empty()) return std::nullopt;
  return FirstBoard{std::move(folder), std::move(name)};
}

// The board a link or an exported page opens: the game starts, then opens it as Open would.
void playFrom(GameState& game, const FirstBoard& first) {
  try {
    startGame(game);
    const auto file = loadBoardAsOpened(game.display, game.settings, first.name, first.folder);
    game.boardFolder.path = first.folder;
    if (file) noteArrival(game, file->filename().string());
    // As one run, so that the game sleeps over the ticks on which nothing can happen.
    runTicks(game, std::numeric_limits<int64_t>::max());
  } catch (const ProgramEnd&) {
    // The menu's way of ending the game.
  }
}

// The game that the page kept when its game last ended goes on; without one (or when it is
// refused) the adventure starts on its first board, as `tarnwick start.tbk` would. A game folder
// without that board starts as ever.
StartOptions pageStart() {
  std::error_code ignored;
  const fs::path saved = gameFolder / savedGameFileName;
  const std::string resume = fs::exists(saved, ignored) ? saved.string() : "";
  StartOptions start = readStartOptions(startBoardFileName, resume);
  if (!start.error.empty()) start = readStartOptions(std::nullopt, resume);
  return start;
}

// The end of a tick whose objects took their turns is where a save goes on exactly: a hidden
// page keeps the game there, on the next such tick, whether or not an object acts on it.
class HiddenPageKeeper final : public TickObserver {
 public:
  void afterTick(GameState& game) override {
    if (game.repeatingGameOver || !pageAsksToKeep()) return;
    keepGame(game);
    saveGameFolder();
  }
  int64_t ticksUntilWanted(const GameState&, int64_t limit) const override {
    return pageWaitsToKeep() ? int64_t{1} : limit;
  }
  // A game over is never kept.
  int64_t repetitionsPassable(const GameState&, int64_t limit) const override { return limit; }
};

// The recordings of the last three games stay in the game folder, the newest as last.rec; the
// page offers it for download (page.js). The game folder's, whichever folder the picker is in
// when the game ends.

void playOnCanvas(const TextFonts& fonts) {
  CanvasScreen screen(fonts);
  GameState game(screen);
  installObjectScheduler(game);
  HiddenPageKeeper hiddenPageKeeper;
  game.tickObservers.add(hiddenPageKeeper);
  // Closed or reloaded, the page keeps the game at once, as a closing signal does natively.
  const PageClosingKeeper keeper([&game] {
    keepGame(game);
    return std::string();
  });
  if (const std::optional<FirstBoard> first = takeFirstBoard()) {
    playFrom(game, *first);
    return;
  }
  const StartOptions start = pageStart();
  // Every game of the game folder is recorded, as the launcher's are: a new one from its board,
  // a continued one from its save. One that a link opened is not.
  GameRecorder recorder((gameFolder / recordingScratch).string());
  useTape(game, recorder);
  runGame(game, start);
  if (recorder.finish(game)) keepNewRecording(gameFolder);
}

// A board the editor tries (G): the game plays it on the editor's canvas, keeps nothing, records
// nothing, and ends on Esc or the menu's Exit, back in the editor.
std::string tryOnCanvas(CanvasScreen& screen, const fs::path& board) {
  const StartOptions start = readStartOptions(board.string(), "");
  if (!start.error.empty()) return start.error;
  GameState game(screen);
  game.files.keepsGame = false;
  game.endsOnEsc = true;
  installObjectScheduler(game);
  runGame(game, start);
  return "";
}

void editOnCanvas(const TextFonts& fonts) {
  EditorEnding ending;
  {
    CanvasScreen screen(fonts);
    EditorState editor(screen);
    editor.playBoard = [&screen](const fs::path& board) { return tryOnCanvas(screen, board); };
    // The page warns before it is left, and keeps the changes when it is hidden; closed or
    // reloaded, it keeps them at once, as a closing signal would.
    screen.followUnsavedChanges([&editor] { return hasUnsavedChanges(editor); });
    const PageClosingKeeper keeper([&editor] { return keepUnsavedChanges(editor); });
    ending = runEditorSession(editor);
  }
  if (!ending.farewell.empty()) {
    std::puts(ending.farewell.c_str());
    showLineInPage(ending.farewell);
  }
}

// Each program starts in the game folder, whichever folder the picker left the other in, as
// the native launcher's programs do.
void enterGameFolder() {
  std::error_code ignored;
  fs::current_path(gameFolder, ignored);
}

// The shipped data: the adventure's, or an exported page's boards with the rest of it (the help
// and the settings).
fs::path shippedData() {
  std::error_code ignored;
  if (!fs::is_directory(exportedFolder, ignored)) return shippedFolder;
  for (const fs::directory_entry& entry : fs::directory_iterator(shippedFolder, ignored)) {
    const std::string name = entry.path().filename().string();
    const fs::path copy = exportedFolder / name;
    if (matchesBoardMask(name) || fs::exists(fs::symlink_status(copy, ignored))) continue;
    if (const auto content = readRegularFile(entry.path().string(), largestHelpFile)) {
      writeFileAtomically(copy.string(), *content);
    }
  }
  return exportedFolder;
}

// Both programs in this page, with the game folder saved to the browser's storage on each side
// of the editor.
class PagePrograms : public Programs {
 public:
  explicit PagePrograms(const TextFonts& fonts) : fonts_(fonts) {}

  int playGame() override {
    enterGameFolder();
    playOnCanvas(fonts_);
    return 0;
  }
  int editBoards() override {
    saveGameFolder();
    enterGameFolder();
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
  for (const std::string& note : prepareGameFolder(shippedData(), gameFolder)) {
    std::fprintf(stderr, "Tarnwick: %s\n", note.c_str());
  }
  fs::current_path(gameFolder, ignored);
  if (checkedARecording(argc, argv)) return 0;
  PagePrograms programs(*fonts);
  playWithHandOver(programs, gameFolder / handOverFileName);
  announceEnd();
  return 0;
}
