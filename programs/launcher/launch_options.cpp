#include "launch_options.h"

#include "recordings.h"

#include <sys/stat.h>

#include <algorithm>

#include "file_access.h"
#include "world/program_file_names.h"

namespace tarn {

namespace {

// The options, one row each; the usage is made from the same rows.
struct OptionForm {
  const char* name;
  const char* value;  // the word its value is shown as, or nullptr for an option without one
  const char* help;
  void (*apply)(LaunchOptions& options, const std::string& value);
};

const OptionForm optionForms[] = {
    {"--window", nullptr, "show the game in a window of its own (TARNWICK_SCREEN=window)",
     [](LaunchOptions& options, const std::string&) { options.window = true; }},
    {"--editor", nullptr, "start the board editor instead of the game",
     [](LaunchOptions& options, const std::string&) { options.first = FirstProgram::Editor; }},
    // Made absolute at once: the programs run in the game folder.
    {"--data", "FOLDER", "the shipped data to make the game folder from",
     [](LaunchOptions& options, const std::string& value) {
       options.data = std::filesystem::absolute(value);
     }},
    {"--new", nullptr, "start the adventure afresh; the saved game is kept as save.bak",
     [](LaunchOptions& options, const std::string&) { options.fresh = true; }},
};

std::string usage() {
  std::string text = "Usage: tarnwick-play";
  for (const OptionForm& form : optionForms) {
    text += std::string(" [") + form.name + (form.value ? std::string(" ") + form.value : "") + "]";
  }
  text += '\n';
  for (const OptionForm& form : optionForms) {
    std::string shown = std::string(form.name) + (form.value ? std::string(" ") + form.value : "");
    shown.resize(std::max<size_t>(shown.size() + 1, 15), ' ');
    text += "  " + shown + form.help + '\n';
  }
  return text +
         "The game folder is $TARNWICK_HOME, by default "
         "${XDG_DATA_HOME:-~/.local/share}/tarnwick.\n";
}

EarlyEnd refused(const std::string& line) {
  return {2, "", line.empty() ? usage() : "tarnwick-play: " + line + "\n" + usage()};
}

const OptionForm* formNamed(const std::string& word) {
  for (const OptionForm& form : optionForms) {
    if (word == form.name) return &form;
  }
  return nullptr;
}

bool isThere(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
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
    if (form->value && i + 1 == words.size()) return refused("");
    form->apply(options, form->value ? words[++i] : "");
  }
  if (options.window && !TARNWICK_HAS_WINDOW) {
    return EarlyEnd{2, "", "tarnwick-play: this build has no window; start it without --window\n"};
  }
  return options;
}

// Every new game is recorded, so that a problem can be reported with the game that showed it.
std::vector<std::string> gameArguments(const LaunchOptions&, const std::filesystem::path& folder) {
  std::vector<std::string> words;
  // A save that is not a file is still named, so that the game says why it cannot continue.
  if (isThere(folder / savedGameFileName)) {
    words = {"--resume", savedGameFileName};
  } else {
    words = {"--record", std::string(recordingScratch)};
  }
  if (isBoardFile(folder / startBoardFileName)) words.push_back(startBoardFileName);
  return words;
}

std::error_code setSavedGameAside(const std::filesystem::path& folder) {
  const std::filesystem::path saved = folder / savedGameFileName;
  std::error_code failed;
  if (isThere(saved)) std::filesystem::rename(saved, folder / setAsideGameFileName, failed);
  return failed;
}

}  // namespace tarn
