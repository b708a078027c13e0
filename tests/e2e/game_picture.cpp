// A picture of the real game as the window shows it: the game runs on the in-memory screen, keys
// are pressed tick by tick, and its visible page goes through the window's raster and into a
// window of the size as the window puts it on its own. The window's
// end-to-end tests compare screenshots with these, and docs/screenshot.png is one of them (`ninja
// screenshot_in_docs` writes it again); the browser's tests compare its canvas with the frame.
//   game_picture [--check] <file.png> <width>x<height>|frame [--data <folder>] [--board <file>]
//                [key ...]
// Keys are tarnwick key names (Right, F4, Enter, Esc, Space) or single characters, pressed as a
// player presses them: each after five ticks of the one before, or as soon as the game waits for
// a key (a text window, the menu); when it waits after the last one, the picture shows it waiting.
// The settings are the shipped ones: speed 500 and 400 scan lines. "frame" gives the raster's frame
// itself, at the mode's own size. The game runs in a scratch folder, which --data fills with a
// copy of the folder's files first (a game folder). With --check, the file is compared with the
// picture instead of written.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontends/picture/raster.h"
#include "frontends/picture/text_fonts.h"
#include "game/game.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/png_file.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace {

using namespace tarn;

struct Request {
  bool check = false;
  std::string file;
  int width = 0;  // 0: the frame's own size
  int height = 0;
  std::string data;
  std::string board;
  std::vector<std::string> keys;
};

const std::map<std::string, std::string> namedKeys = {
    {"Right", keys::Right}, {"Left", keys::Left}, {"Up", keys::Up},       {"Down", keys::Down},
    {"F1", keys::F1},       {"F2", keys::F2},     {"F3", keys::F3},       {"F4", keys::F4},
    {"Enter", keys::Enter}, {"Esc", keys::Esc},   {"Space", keys::Space},
};

std::string absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

bool parse(int argc, char** argv, Request& request) {
  std::vector<std::string> words(argv + 1, argv + argc);
  size_t at = 0;
  if (at < words.size() && words[at] == "--check") request.check = ++at > 0;
  if (words.size() < at + 2) return false;
  request.file = absolute(words[at++]);
  if (words[at] == "frame") {
    ++at;
  } else if (std::sscanf(words[at++].c_str(), "%dx%d", &request.width, &request.height) != 2 ||
             request.width <= 0 || request.height <= 0) {
    return false;
  }
  if (at + 1 < words.size() && words[at] == "--data") {
    request.data = absolute(words[at + 1]);
    at += 2;
  }
  if (at + 1 < words.size() && words[at] == "--board") {
    request.board = absolute(words[at + 1]);
    at += 2;
  }
  for (; at < words.size(); ++at) {
    const auto named = namedKeys.find(words[at]);
    if (named == namedKeys.end() && words[at].size() != 1) return false;
    request.keys.push_back(named != namedKeys.end() ? named->second : words[at]);
  }
  return true;
}

// What a window of the size shows of the frame.
PixelFrame windowPicture(const PixelFrame& frame, int width, int height) {
  PixelFrame picture;
  picture.resize(width, height);
  scaleIntoWindow(
      frame, {0, 0, frame.width, frame.height},
      {picture.pixels.data(), width, height, width * static_cast<int>(sizeof(uint32_t))});
  return picture;
}

// Gives the next key at once when the game waits for one.
class KeyedScreen : public MemoryScreen {
 public:
  explicit KeyedScreen(const std::vector<std::string>& keys) : keys_(keys.begin(), keys.end()) {}

  // False when every key has been pressed.
  bool pressNext() {
    if (keys_.empty()) return false;
    pressKey(keys_.front());
    keys_.pop_front();
    return true;
  }

 protected:
  void waitForInput(Micros deadline) override {
    if (deadline == forever && scriptedKeysLeft() == 0 && pressNext()) return;
    MemoryScreen::waitForInput(deadline);
  }

 private:
  std::deque<std::string> keys_;
};

void copyFiles(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), entry.path().filename());
  }
}

// The game's visible page after the board and the keys, drawn as the window draws it.
PixelFrame gamePicture(const Request& request, const TextFonts& fonts) {
  test::InTempDir scratch;  // start-up removes temp.dat from the current folder
  if (!request.data.empty()) copyFiles(request.data);
  KeyedScreen screen(request.keys);
  GameState game(screen);
  installObjectScheduler(game);
  game.settings.gameSpeed = 500;
  game.settings.displayMode = 1;
  startGame(game);
  seedRandom(game.random, 7);
  if (!request.board.empty()) loadBoardOnScreen(game.display, request.board, false);
  try {
    while (screen.pressNext()) runTicks(game, 5);
  } catch (const OutOfKeys&) {
    // The game waits for a key (a text window, a menu): the picture is taken there.
  }
  PixelFrame frame;
  rasterizePage(screen.page(screen.visiblePage()), fonts.forScanLines(screen.scanLines()),
                textModeFor(screen.scanLines()), BlinkState{}, frame);
  if (request.width == 0) return frame;
  return windowPicture(frame, request.width, request.height);
}

int checkPicture(const Request& request, const PixelFrame& picture) {
  const std::optional<PixelFrame> stored = test::readPng(request.file);
  if (stored && stored->width == picture.width && stored->height == picture.height &&
      stored->pixels == picture.pixels) {
    return 0;
  }
  std::fprintf(stderr, "game_picture: %s is not the picture the game gives now\n",
               request.file.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!parse(argc, argv, request)) {
    std::fprintf(stderr,
                 "usage: game_picture [--check] <file.png> <width>x<height>|frame "
                 "[--data <folder>] [--board <file>] [key ...]\n");
    return 2;
  }
  std::string error;
  const std::optional<TextFonts> fonts = loadTextFonts(fontFolder(), error);
  if (!fonts) {
    std::fprintf(stderr, "game_picture: %s\n", error.c_str());
    return 1;
  }
  const PixelFrame picture = gamePicture(request, *fonts);
  if (request.check) return checkPicture(request, picture);
  if (!test::writePng(request.file, picture)) {
    std::fprintf(stderr, "game_picture: cannot write %s\n", request.file.c_str());
    return 1;
  }
  return 0;
}
