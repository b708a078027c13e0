// The game and its editor in a browser's page, as the launcher runs them: the page's files (the
// adventure's, or a designer's boards) are fetched from beside it, the game folder is made from
// them once this tab owns it, the game runs there, and whenever its menu hands over to the editor
// (temp.dat), the editor runs and then the game again. When the game ends, the page says so.
// Every game of the game folder is recorded. A board the page's address carries is played on its
// own: its game is never kept, so that it never takes the place of the player's own.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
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
#include "programs/launcher/page_index.h"
#include "programs/launcher/recordings.h"
#include "scripts/object_scripts.h"
#include "shell/board_opening.h"
#include "shell/file_picker.h"
#include "shell/program_files.h"
#include "world/board_check.h"
#include "world/file_reading.h"
#include "world/program_file_names.h"

namespace {

namespace fs = std::filesystem;
using namespace tarn;

// Where the page's data puts the glyphs, where the programs find the page's files once they are
// fetched, and where a link's board is put, outside any game folder.
const fs::path glyphFile = "/fonts/text_fonts.bin";
const fs::path shippedFolder = "/shipped";
const fs::path linkedBoard = "/link/shared.tbk";
const std::string brokenLink =
    "The board in this link cannot be read: the link is broken or not one of ours.";

std::optional<TextFonts> readGlyphs() {
  const std::optional<std::string> bytes = readRegularFile(glyphFile.string(), largestFontFile);
  if (!bytes) return std::nullopt;
  return unpackTextFonts(*bytes);
}

// A board that the game opens first: its folder and name.
struct FirstBoard {
  fs::path folder;
  std::string name;
};

// The game starts, then opens the board as Open would.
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
// refused) the adventure starts on its start board, as `tarnwick start.tbk` would. A game folder
// without that board starts as ever.
StartOptions pageStart(const fs::path& gameFolder, const std::string& startBoard) {
  std::error_code ignored;
  const fs::path saved = gameFolder / savedGameFileName;
  const std::string resume = fs::exists(saved, ignored) ? saved.string() : "";
  StartOptions start = readStartOptions(startBoard, resume);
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

void playOnCanvas(const TextFonts& fonts, const fs::path& gameFolder,
                  const std::string& startBoard) {
  CanvasScreen screen(fonts, gameFolder);
  GameState game(screen);
  installObjectScheduler(game);
  HiddenPageKeeper hiddenPageKeeper;
  game.tickObservers.add(hiddenPageKeeper);
  // Closed or reloaded, the page keeps the game at once, as a closing signal does natively.
  const PageClosingKeeper keeper([&game] {
    keepGame(game);
    return std::string();
  });
  const StartOptions start = pageStart(gameFolder, startBoard);
  // Every game of the game folder is recorded, as the launcher's are: a new one from its board,
  // a continued one from its save.
  GameRecorder recorder((gameFolder / recordingScratch).string());
  useTape(game, recorder);
  runGame(game, start);
  // The last three games' recordings stay in the game folder, whichever folder the picker left,
  // the newest as last.rec, which the page offers for download.
  if (recorder.finish(game)) keepNewRecording(gameFolder);
}

// A link's board, played as it is: nothing of its game is kept or recorded.
void playLinkedBoard(const TextFonts& fonts, const fs::path& gameFolder, const FirstBoard& board) {
  CanvasScreen screen(fonts, gameFolder);
  GameState game(screen);
  game.files.keepsGame = false;
  installObjectScheduler(game);
  playFrom(game, board);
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

int editOnCanvas(const TextFonts& fonts, const fs::path& gameFolder) {
  EditorEnding ending;
  {
    CanvasScreen screen(fonts, gameFolder);
    screen.takeTab();
    EditorState editor(screen);
    editor.playBoard = [&screen](const fs::path& board) { return tryOnCanvas(screen, board); };
    // The page warns before it is left, and keeps the changes when it is hidden; closed or
    // reloaded, it keeps them at once, as a closing signal would.
    screen.followUnsavedChanges([&editor] { return hasUnsavedChanges(editor); },
                                [&editor] { keepUnsavedChanges(editor); });
    const PageClosingKeeper keeper([&editor] { return keepUnsavedChanges(editor); });
    ending = runEditorSession(editor);
  }
  if (!ending.farewell.empty()) {
    std::puts(ending.farewell.c_str());
    showLineInPage(ending.farewell);
  }
  return ending.status;
}

// Both programs in this page, with the game folder saved to the browser's storage on each side
// of the editor. Each program starts in the game folder, whichever folder the picker left the
// other in, as the native launcher's programs do. A program the page closes (another tab takes
// the game over, a link comes) ends the hand-over.
class PagePrograms : public Programs {
 public:
  PagePrograms(const TextFonts& fonts, fs::path gameFolder, std::string startBoard,
               std::optional<FirstBoard> link)
      : fonts_(fonts),
        gameFolder_(std::move(gameFolder)),
        startBoard_(std::move(startBoard)),
        link_(std::move(link)) {}

  int playGame() override {
    enterGameFolder();
    try {
      // A link's board is played once; the game after the editor is the player's own.
      if (const std::optional<FirstBoard> link = std::exchange(link_, std::nullopt)) {
        playLinkedBoard(fonts_, gameFolder_, *link);
      } else {
        playOnCanvas(fonts_, gameFolder_, startBoard_);
      }
    } catch (const ScreenClosed& closed) {
      return 128 + closed.signal;
    }
    return 0;
  }
  int editBoards() override {
    saveGameFolder();
    enterGameFolder();
    const int status = editOnCanvas(fonts_, gameFolder_);
    saveGameFolder();
    return status;
  }

 private:
  void enterGameFolder() {
    std::error_code ignored;
    fs::current_path(gameFolder_, ignored);
  }

  const TextFonts& fonts_;
  fs::path gameFolder_;
  std::string startBoard_;
  std::optional<FirstBoard> link_;
};

// The page's ?check=NAME (page_main.js): the recording replayed as --check replays it, among the
// page's own boards, its line on the console, so that a test compares it with the native
// program's.
bool checkedARecording(int argc, char** argv) {
  const auto options = readGameOptions(argc, argv);
  const GameOptions* chosen = std::get_if<GameOptions>(&options);
  if (chosen == nullptr || !chosen->check) return false;
  std::error_code ignored;
  fs::current_path(shippedFolder, ignored);
  const CheckResult result = checkRecording(chosen->replay);
  std::printf("%s\n", result.line.c_str());
  std::fflush(stdout);
  return true;
}

// The page's files, fetched from beside it into the shipped folder: its index, then every file
// it lists (one that cannot be fetched is said on the console, and the others go on).
std::variant<PageIndex, std::string> fetchPageFiles() {
  const fs::path indexFile = shippedFolder / fs::path(pageIndexPath).filename();
  if (!fetchFromPage(pageIndexPath, indexFile, largestPageIndex)) return "it cannot be fetched";
  FileRefusal refusal;
  const std::optional<std::string> text =
      readRegularFile(indexFile.string(), largestPageIndex, &refusal);
  if (!text) return refusal.why;
  auto index = readPageIndex(*text);
  if (PageIndex* read = std::get_if<PageIndex>(&index)) {
    const fs::path shelf = fs::path(pageIndexPath).parent_path();
    for (const std::string& name : read->files) {
      if (!fetchFromPage((shelf / name).string(), shippedFolder / name, largestListedFile)) {
        std::fprintf(stderr, "Tarnwick: the page's %s cannot be fetched\n", name.c_str());
      }
    }
  }
  return index;
}

// The board the page's address carries, when it is a whole board; a broken one is said.
std::optional<FirstBoard> takeLink() {
  const PageLink link = takeLinkedBoard(linkedBoard, largestBoardFile);
  if (link == PageLink::None) return std::nullopt;
  const std::optional<std::string> text =
      link == PageLink::Taken ? readRegularFile(linkedBoard.string(), largestBoardFile)
                              : std::nullopt;
  if (!text || !boardFileProblem(*text).empty()) {
    showLineInPage(brokenLink);
    return std::nullopt;
  }
  return FirstBoard{linkedBoard.parent_path(), linkedBoard.filename().string()};
}

// What the page's script needs of the programs' names, as JSON.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void tellPageTheNames(const fs::path& gameFolder) {
  tellPageItsNames("{\"folder\": " + quoted(gameFolder.string()) +
                   ", \"boardName\": " + quoted(exportedBoardNamePattern) +
                   ", \"recording\": " + quoted(std::string(recordingFiles[0])) + "}");
}

// The game folder of the page's files, made or brought up to date from them once this tab owns
// it.
fs::path openGameFolder(const PageIndex& index) {
  const fs::path folder = fs::path("/") / pageFolderName(index, pathOfPage());
  tellPageTheNames(folder);
  openGameFolderOfPage(folder);
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (const std::string& note : prepareGameFolder(shippedFolder, folder)) {
    std::fprintf(stderr, "Tarnwick: %s\n", note.c_str());
  }
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TextFonts> fonts = readGlyphs();
  if (!fonts) {
    std::fprintf(stderr, "Tarnwick: the page's glyphs in %s cannot be read\n", glyphFile.c_str());
    return 1;
  }
  const auto fetched = fetchPageFiles();
  if (const std::string* why = std::get_if<std::string>(&fetched)) {
    showLineInPage("The page's boards cannot be read: " + *why + ".");
    announceEnd();
    return 1;
  }
  if (checkedARecording(argc, argv)) return 0;
  const PageIndex& index = std::get<PageIndex>(fetched);
  const fs::path folder = openGameFolder(index);
  PagePrograms programs(*fonts, folder, index.start, takeLink());
  playWithHandOver(programs, folder / handOverFileName);
  announceEnd();
  return 0;
}
