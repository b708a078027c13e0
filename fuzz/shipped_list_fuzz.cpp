// .shipped, as a game folder may hold it, through the launcher's rule: whatever it holds, every
// shipped file ends up in the game folder, the list written afterwards reads back with every
// shipped name in it, and a list that reads writes out and reads back the same.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness.h"
#include "programs/launcher/game_folder.h"
#include "programs/launcher/shipped_list.h"

namespace tarn::fuzz {
namespace {

namespace fs = std::filesystem;

const std::string shippedNames[] = {"start.tbk", "tab\tand\nnewline.tbk"};

void requireReadsBackTheSame(const std::string& text) {
  std::string why;
  const std::optional<ShippedList> list = parseShippedList(text, why);
  if (!list) return;
  const std::optional<ShippedList> again = parseShippedList(shippedListText(*list), why);
  require(again && *again == *list, "a list reads back otherwise");
}

std::string readBack(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void runInput(std::string_view input) {
  fs::create_directories("data");
  fs::create_directories("game");
  for (const std::string& name : shippedNames) writeBytes("data/" + name, "the shipped " + name);
  writeBytes("game/start.tbk", "the shipped start.tbk");
  writeBytes("game/" + shippedListName, input);
  requireReadsBackTheSame(std::string(input));

  prepareGameFolder("data", "game");
  for (const std::string& name : shippedNames) {
    require(fs::exists("game/" + name), "a shipped file is missing from the game folder");
  }
  std::string why;
  const std::optional<ShippedList> written =
      parseShippedList(readBack("game/" + shippedListName), why);
  require(written.has_value(), "the list written does not read");
  for (const std::string& name : shippedNames) {
    require(written->count(name) == 1, "a shipped name is missing from the list");
  }
}

}  // namespace tarn::fuzz
