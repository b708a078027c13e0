/*
 * Turns the words of the command line into a LaunchOptions, and that, with what lies in the game
 * folder, into the words the game is started with. Parsing is driven by one table: a row gives an
 * option's name, its values and the function that stores them, and the usage text is built from
 * the same rows. Combinations are checked only after the last word, so the order of options does
 * not matter. The later functions look at the save files on disk, so their answers hold only until
 * those files are moved.
 */
#include "launch_options.h"

#include "recordings.h"

#include <sys/stat.h>

#include <algorithm>

#include "printable_path.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

bool isThere(const std::filesystem::path& path) {
  struct stat status {};
  // lstat does not follow links, so a link whose target is gone still counts as there.
  return ::lstat(path.c_str(), &status) == 0;
}

// The options, one row each; the usage is made from the same rows.
struct OptionForm {
  const char* name;
  // The words its values are shown as, or nullptr for an option without one; each value is
  // applied in turn.
  const char* value;
  const char* help;
  // Called once with an empty string for an option without values, otherwise once for each value,
  // in order. The lambdas below capture nothing, which lets them be stored as plain function
  // pointers.
  void (*apply)(LaunchOptions& options, const std::string& value);
};

const OptionForm optionForms[] = {
    {"--window", nullptr, "show the game in a window of its own (TARNWICK_SCREEN=window)",
     [](LaunchOptions& options, const std::string&) { options.window = true; }},
    {"--plain", nullptr, "for a terminal screen reader (the game's --plain)",
     [](LaunchOptions& options, const std::string&) { options.plain = true; }},
    {"--editor", nullptr, "start the board editor instead of the game",
     [](LaunchOptions& options, const std::string&) { options.first = FirstProgram::Editor; }},
    // Made absolute at once: the programs run in the game folder.
    {"--data", "FOLDER", "the shipped data to make the game folder from",
     [](LaunchOptions& options, const std::string& value) {
       options.data = std::filesystem::absolute(value);
     }},
    {"--new", nullptr, "start the adventure afresh; the saved game is kept as save.bak",
     [](LaunchOptions& options, const std::string&) { options.fresh = true; }},
    {"--export-page", "FOLDER OUT", "write into OUT a page that plays FOLDER's boards",
     [](LaunchOptions& options, const std::string& value) { options.exportPage.push_back(value); }},
    {"--start", "NAME", "the board the exported page starts on (start.tbk)",
     [](LaunchOptions& options, const std::string& value) { options.start = value; }},
    {"--page", "FOLDER", "the built page to export, instead of the install's",
     [](LaunchOptions& options, const std::string& value) {
       options.page = std::filesystem::absolute(value);
     }},
    // A recording named from here, or else in the game folder (last.rec).
    {"--replay", "FILE", "play a recording back (last.rec: the last game) in the game folder",
     [](LaunchOptions& options, const std::string& value) {
       // The launcher's current folder is looked in first, so a last.rec there is taken before the
       // one in the game folder. A name not found here is passed on unchanged, for the game to
       // look up where it runs.
       options.replay = isThere(value) ? std::filesystem::absolute(value).string() : value;
     }},
    {"--fast", nullptr, "with --replay: as fast as it goes",
     [](LaunchOptions& options, const std::string&) { options.fast = true; }},
    {"--check", nullptr, "with --replay: no screen, the final state or where it went astray",
     [](LaunchOptions& options, const std::string&) { options.check = true; }},
};

size_t valueCount(const OptionForm& form) {
  if (!form.value) return 0;
  const std::string shown = form.value;
  // Words are counted by the single spaces between them: "FOLDER OUT" has one space, so two
  // values. A double space in a row's text would ask for a value too many.
  return 1 + std::count(shown.begin(), shown.end(), ' ');
}

std::string shownForm(const OptionForm& form) {
  return std::string(form.name) + (form.value ? std::string(" ") + form.value : "");
}

std::string usage() {
  std::string text = "Usage: tarnwick-play";
  size_t width = 0;
  for (const OptionForm& form : optionForms) {
    text += " [" + shownForm(form) + "]";
    // The widest form sets the column: "--export-page FOLDER OUT" is 24 characters, so each form
    // is padded to 26 and at least two spaces stand before its help.
    width = std::max(width, shownForm(form).size() + 2);
  }
  text += '\n';
  for (const OptionForm& form : optionForms) {
    std::string shown = shownForm(form);
    shown.resize(width, ' ');
    text += "  " + shown + form.help + '\n';
  }
  return text +
         "The game folder is $TARNWICK_HOME, by default "
         "${XDG_DATA_HOME:-~/.local/share}/tarnwick.\n";
}

EarlyEnd refused(const std::string& line) {
  // An empty line means there is nothing to add to the usage, as when an option lacks a value.
  return {2, "", line.empty() ? usage() : "tarnwick-play: " + line + "\n" + usage()};
}

const OptionForm* formNamed(const std::string& word) {
  for (const OptionForm& form : optionForms) {
    if (word == form.name) return &form;
  }
  return nullptr;
}

// Looked at without opening it, which could block on a pipe.
bool isBoardFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::variant<LaunchOptions, EarlyEnd> parseLaunchOptions(const std::vector<std::string>& words) {
  LaunchOptions options;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "-h" || word == "--help") return EarlyEnd{0, usage(), ""};
    const OptionForm* form = formNamed(word);
    if (!form) return refused("unknown option: " + printablePath(word));
    const size_t values = valueCount(*form);
    // The words left after this one must cover the option's values. For "--export-page boards"
    // alone, 2 - 0 - 1 = 1 is less than 2, so it is refused. Since i is below the size, the
    // subtraction cannot wrap.
    if (words.size() - i - 1 < values) return refused("");
    if (values == 0) form->apply(options, "");
    // Moves i past the values, so a value is never looked up as an option, even one that begins
    // with dashes.
    for (size_t v = 0; v < values; ++v) form->apply(options, words[++i]);
  }
  // Each use adds two entries, so a second one makes four.
  if (options.exportPage.size() > 2) return refused("--export-page is given once");
  if (!options.start.empty() && options.exportPage.empty()) {
    return refused("--start goes with --export-page");
  }
  if ((options.fast || options.check) && options.replay.empty()) {
    return refused("--fast and --check go with --replay FILE");
  }
  if (!options.replay.empty() &&
      (options.fresh || options.first == FirstProgram::Editor || !options.exportPage.empty())) {
    return refused("--replay plays a recording, without --new, --editor or --export-page");
  }
  // The option itself is known, so the message comes without the usage.
  if (options.window && !TARNWICK_HAS_WINDOW) {
    return EarlyEnd{2, "", "tarnwick-play: this build has no window; start it without --window\n"};
  }
  return options;
}

// Every game that keeps is recorded, a continued one from its save, so that a problem can be
// reported with the game that showed it.
std::vector<std::string> gameArguments(const LaunchOptions& options,
                                       const std::filesystem::path& folder) {
  std::vector<std::string> words;
  if (options.plain) words.push_back("--plain");
  if (!options.replay.empty()) {
    words.insert(words.end(), {"--replay", options.replay});
    if (options.fast) words.push_back("--fast");
    if (options.check) words.push_back("--check");
    // A replay ends here: it gets no save, no new recording and no start board.
    return words;
  }
  if (!options.keeps) words.push_back("--no-keep");
  if (options.keeps) words.insert(words.end(), {"--record", std::string(recordingScratch)});
  // A save that is not a file is still named, so that the game says why it cannot continue.
  if (isThere(folder / savedGameFileName) && (options.keeps || !options.fresh)) {
    words.insert(words.end(), {"--resume", savedGameFileName});
  } else if (options.backToFinished && isThere(folder / finishedGameFileName)) {
    words.insert(words.end(), {"--resume", finishedGameFileName});
  }
  // The board comes last, after the options. With a save and a start board, a plain game that
  // keeps gets --plain, --record and its file, --resume and the save, then the board.
  if (isBoardFile(folder / startBoardFileName)) words.push_back(startBoardFileName);
  return words;
}

bool finishedGameWaits(const LaunchOptions& options, const std::filesystem::path& folder) {
  // A save in progress rules the question out, just as gameArguments prefers it to the finished
  // game.
  return options.keeps && !options.fresh && !isThere(folder / savedGameFileName) &&
         isThere(folder / finishedGameFileName);
}

std::error_code setSavedGameAside(const std::filesystem::path& folder) {
  const std::filesystem::path saved = folder / savedGameFileName;
  std::error_code failed;
  // Having no save is no failure: the error code stays clear. The rename stays within one folder,
  // so no content is copied, and a save that is a link is moved as the link.
  if (isThere(saved)) std::filesystem::rename(saved, folder / setAsideGameFileName, failed);
  return failed;
}

}  // namespace tarn
