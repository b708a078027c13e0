#include "game_menu.h"

#include <system_error>

#include "shell/file_picker.h"
#include "view/box_lines.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/file_writing.h"

namespace tarn {

namespace {

constexpr std::initializer_list<FunctionKey> allFunctionKeys = {FunctionKey::F1, FunctionKey::F2,
                                                                FunctionKey::F3, FunctionKey::F4};
constexpr std::initializer_list<FunctionKey> menuFunctionKeys = {FunctionKey::F1, FunctionKey::F2};

struct MenuItem {
  int row;
  const char* letter;
  const char* rest;
};

constexpr MenuItem menuItems[] = {
    {4, "X", ") Exit"},
    {5, "O", ") Open"},
    {6, "E", ") Editor (might not work)"},
    {8, "S", ") Change Settings"},
    {14, "C", ") Cancel"},
};

void drawMenuPanel(TextScreen& screen) {
  screen.setColour(1, 1);
  const std::string solid(39, static_cast<char>(219));
  for (int row = 4; row <= 14; ++row) {
    screen.setCursor(row, 21);
    screen.writeText(solid);
  }
  screen.setColour(15, 1);
  drawBoxLines(screen, {3, 20, 15, 60});
}

void drawMenuItems(TextScreen& screen) {
  for (const MenuItem& item : menuItems) {
    screen.setCursor(item.row, 22);
    screen.setColour(14, 1);
    screen.writeText(item.letter);
    screen.setColour(15, 1);
    screen.writeText(item.rest);
  }
}

// Composed out of sight on the work page, then shown at once.
void drawMenu(TextScreen& screen) {
  screen.copyPage(gamePage, workPage);
  screen.setPages(workPage, gamePage);
  drawMenuPanel(screen);
  drawMenuItems(screen);
  screen.copyPage(workPage, gamePage);
  screen.setPage(gamePage);
}

// An existing file is replaced by an empty one; a file that cannot be made does not keep the
// game running.
void createHandOverFile(const ProgramFiles& files) {
  writeFileAtomically(files.handOver(), "");
}

void changeSettings(Display& display, Settings& settings, const ProgramFiles& files) {
  TextScreen& screen = display.screen;
  screen.enableFunctionKeys(allFunctionKeys, false);
  showSettings(screen, settings, files.config());
  applyDrawingSettings(display, settings);
  screen.enableFunctionKeys(allFunctionKeys, true);
}

void exitGame(TextScreen& screen, const Settings& settings, const ProgramFiles& files) {
  writeConfig(settings, files.config());
  screen.setColour(15, 1);
  screen.clearScreen();
  throw ProgramEnd{};
}

// Runs the choice of one key; returns false for keys that keep the menu waiting.
bool runMenuKey(Display& display, Settings& settings, const ProgramFiles& files,
                BoardFolder* opened, const std::function<void()>& open, const std::string& key) {
  if (key == "c") return true;
  if (key == "e") {
    createHandOverFile(files);
    throw ProgramEnd{};
  }
  if (key == "s") {
    changeSettings(display, settings, files);
    return true;
  }
  if (key == "x") exitGame(display.screen, settings, files);
  if (key == "o") {
    if (open) {
      open();
    } else {
      openBoard(display, settings, opened);
    }
    return true;
  }
  return false;
}

// If the folder cannot be found out, empty stands for the current one.
void noteOpened(BoardFolder* opened, const std::optional<std::filesystem::path>& file,
                const std::filesystem::path& folder) {
  if (!file || !opened) return;
  std::error_code ignored;
  opened->path = folder.empty() ? std::filesystem::current_path(ignored)
                                : std::filesystem::absolute(folder, ignored);
  opened->file = std::filesystem::absolute(*file, ignored);
  ++opened->opens;
}

}  // namespace

std::optional<std::filesystem::path> openBoard(Display& display, const Settings& settings,
                                               BoardFolder* opened) {
  TextScreen& screen = display.screen;
  screen.enableFunctionKeys(allFunctionKeys, false);
  const std::string name = pickFile(screen);
  std::optional<std::filesystem::path> file = loadBoardAsOpened(display, settings, name);
  noteOpened(opened, file, {});
  screen.enableFunctionKeys(allFunctionKeys, true);
  std::error_code ignored;
  if (file) file = std::filesystem::absolute(*file, ignored);
  return file;
}

void openBoardFile(Display& display, const Settings& settings, const std::filesystem::path& file,
                   BoardFolder* opened, bool refused) {
  const std::filesystem::path folder = file.parent_path();
  const std::string name = file.filename().string();
  if (refused) {
    loadBoardAsOpened(display, settings, name, ReadableFile{});
    noteOpened(opened, file, folder);
    return;
  }
  noteOpened(opened, loadBoardAsOpened(display, settings, name, folder), folder);
}

void onF2(Display& display, Settings& settings, const ProgramFiles& files, BoardFolder* opened,
          const std::function<void()>& open) {
  TextScreen& screen = display.screen;
  screen.enableFunctionKeys(menuFunctionKeys, false);
  drawMenu(screen);
  while (!runMenuKey(display, settings, files, opened, open, lowerKey(screen.waitForKey()))) {
  }
  // The menu was composed on the work page, and its bottom corners stand on the separator row,
  // which a full redraw does not paint again: the work page gets the background back.
  screen.copyPage(terrainPage, workPage);
  screen.enableFunctionKeys(menuFunctionKeys, true);
  refreshScreen(display);
}

// Also the repair of a picture that something else wrote over: every cell is sent again.
void onF3(Display& display) {
  drawFrame(display);
  redrawBoard(display);
  display.screen.repaintAll();
}

// The mode switch clears every page, so the frame is drawn on the work page first: the pages
// that later refreshes copy back then keep it.
void onF4(Display& display, Settings& settings) {
  settings.displayMode = settings.displayMode == 0 ? 1 : 0;
  applyDisplayMode(display, settings);
}

void applyDrawingSettings(Display& display, const Settings& settings) {
  display.colourLetters = settings.colourLetters != 0;
}

void applyDisplayMode(Display& display, const Settings& settings) {
  setDisplayMode(display.screen, settings);
  drawFrame(display);
  redrawBoard(display);
  drawFrame(display);
}

}  // namespace tarn
