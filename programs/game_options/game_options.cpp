/*
 * Reads the words of the command line into a GameOptions, or gives back a message with the usage
 * line under it. readGameOptions goes through the words from left to right and takeOption stores
 * each one through two tables that pair a name with a member of GameOptions. Which options go
 * together is tested only after the last word, so --fast may stand before --replay.
 */
#include "game_options.h"

#include <string_view>

#include "screen/printable.h"

namespace tarn {

namespace {

constexpr std::string_view usage =
    "usage: tarnwick [BOARD] [--resume FILE] [--no-keep] [--try] [--plain] [--record FILE | "
    "--replay FILE "
    "[--fast] [--check]]";

struct FileOption {
  std::string_view name;
  // A pointer to a member, so one loop in takeOption can fill whichever field the table row names.
  std::string GameOptions::*file;
};
constexpr FileOption fileOptions[] = {{"--record", &GameOptions::record},
                                      {"--replay", &GameOptions::replay},
                                      {"--resume", &GameOptions::resume}};

struct SwitchOption {
  std::string_view name;
  bool GameOptions::*on;
};
constexpr SwitchOption switchOptions[] = {{"--fast", &GameOptions::fast},
                                          {"--check", &GameOptions::check},
                                          {"--no-keep", &GameOptions::noKeep},
                                          {"--try", &GameOptions::tried},
                                          {"--plain", &GameOptions::plain}};

std::string problem(const std::string& what) {
  return "tarnwick: " + what + "\n" + std::string(usage);
}

// Takes the option at argv[i] (and its file); returns what is wrong with it, or "".
std::string takeOption(GameOptions& options, int argc, const char* const* argv, int& i) {
  const std::string_view word = argv[i];
  for (const SwitchOption& option : switchOptions) {
    if (word != option.name) continue;
    options.*option.on = true;
    return "";
  }
  for (const FileOption& option : fileOptions) {
    if (word != option.name) continue;
    // An empty file name is refused as a missing one is, so an empty record, replay or resume
    // later means that the option was not given.
    if (i + 1 >= argc || *argv[i + 1] == '\0') return std::string(option.name) + " needs a FILE";
    // i is the caller's loop counter: moving it here keeps the file from being read as the next
    // option. Given twice, the later file wins.
    options.*option.file = argv[++i];
    return "";
  }
  // Both tables have been searched by now, so a word with a dash is unknown and any other word is
  // the board.
  if (word.starts_with("-")) return "what is \"" + printableText(word, 60) + "\"?";
  if (options.board) return "one board at a time: " + printableText(word, 60);
  options.board = std::string(word);
  return "";
}

}  // namespace

std::variant<GameOptions, std::string> readGameOptions(int argc, const char* const* argv) {
  GameOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string wrong = takeOption(options, argc, argv, i);
    if (!wrong.empty()) return problem(wrong);
  }
  if ((options.fast || options.check) && options.replay.empty()) {
    return problem("--fast and --check go with --replay FILE");
  }
  if (!options.record.empty() && !options.replay.empty()) {
    return problem("--record and --replay go one at a time");
  }
  // A recording holds its start: the board as an Open, or the save the game was taken up from;
  // a replay starts where its recording did.
  if (options.tried && (!options.board || !options.resume.empty() || !options.record.empty() ||
                        !options.replay.empty())) {
    return problem("--try plays the BOARD named, nothing else");
  }
  if (!options.replay.empty() && (options.board || !options.resume.empty())) {
    return problem("--replay starts where its recording did, without BOARD or --resume");
  }
  return options;
}

}  // namespace tarn
