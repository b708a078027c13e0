/*
 * Reads topics from the help file and shows them one at a time in a scrolling list, where Enter on
 * a link leads to the next topic. onF1 drives this as a loop: showHelp returns the followed link's
 * target, which becomes the next topic, and an empty string ends the loop. Each topic is read from
 * the file afresh, so nothing is kept between topics, and there is no way back except through
 * links.
 */
#include "help_viewer.h"

#include "view/frame.h"
#include "view/list_window.h"
#include "view/reading_window.h"
#include "view/renderer.h"
#include "world/text_values.h"

namespace tarn {

namespace {

constexpr int linkColour = 5;
constexpr int labelColour = 15;
constexpr int textColour = 14;
constexpr char linkMark = 16;

// Folds only A to Z, so other bytes, accented letters included, must match exactly.
std::string lowerText(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void drawHelpLine(TextScreen& screen, const HelpLine& line) {
  if (line.style == HelpLine::Style::Link) {
    screen.setForeground(linkColour);
    screen.writeText(std::string(1, linkMark) + "  ");
    screen.setForeground(labelColour);
  } else {
    screen.setForeground(textColour);
  }
  screen.writeLine(fitToRow(screen, line.text));
}

// The game gives up F2 along with F1 while help is open; onF1 must pair each switch off with a
// switch on.
void switchHelpKeys(Display& display, bool on) {
  if (display.program == Program::Game) {
    display.screen.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2}, on);
  } else {
    display.screen.enableFunctionKeys({FunctionKey::F1}, on);
  }
}

}  // namespace

// "!Items;The items" gives the target "Items" and the text "The items". Without a semicolon the
// rest is all target and the label stays empty.
HelpLine helpLine(const std::string& value) {
  if (!value.empty() && value[0] == '!') {
    const size_t semicolon = value.find(';');
    if (semicolon == std::string::npos) return {HelpLine::Style::Link, "", value.substr(1)};
    return {HelpLine::Style::Link, value.substr(semicolon + 1), value.substr(1, semicolon - 1)};
  }
  if (!value.empty() && value[0] == '&') return {HelpLine::Style::Highlight, value.substr(1), ""};
  return {HelpLine::Style::Plain, value, ""};
}

std::vector<HelpLine> readHelpTopic(const std::string& topic, const std::string& path,
                                    FileRefusal* refusal) {
  ValueReader in = ValueReader::fromFile(path, largestHelpFile, refusal);
  const std::string header = std::string("$").append(lowerText(topic));
  std::vector<HelpLine> lines;
  bool found = false;
  std::string value;
  while (in.readText(value)) {
    // Values before the header are skipped, "*" included; topic "Index" looks for "$index".
    if (!found) {
      found = lowerText(value) == header;
    } else if (value == "*" || lines.size() == static_cast<size_t>(maxHelpLines)) {
      break;  // a topic's lines past the hundredth are not shown
    } else {
      lines.push_back(helpLine(value));
    }
  }
  return lines;
}

std::string showHelp(TextScreen& screen, const std::string& topic, const std::string& path,
                     int readingRow) {
  FileRefusal refusal;
  std::vector<HelpLine> help = readHelpTopic(topic, path, &refusal);
  // A missing file leaves the list empty, while any other refusal is shown as a single plain line
  // without a target.
  if (!refusal.why.empty() && refusal.why != missingFile) {
    help = {{HelpLine::Style::Plain, helpFileName + " " + refusal.why, ""}};
  }
  std::vector<std::string> texts;
  for (const HelpLine& line : help) texts.push_back(line.text);
  drawBox(screen, 15);
  screen.setForeground(10);
  std::string nextTopic;
  const ListWindow window{
      .lines = texts,
      .textColumn = 12,
      .clearWidth = 59,
      .drawLine = [&help](TextScreen& s, int n) { drawHelpLine(s, help[n - 1]); },
      .beforeScrollRedraw = [](TextScreen& s) { s.setForeground(textColour); },
      .clearFirstDrawing = false,
      .readingRow = readingRow,
  };
  scrollList(screen, window, [&](const std::string& key, int top) {
    if (key == keys::Esc) return true;
    // Here top counts from 0, while drawLine counts from 1. The bounds test also covers an empty
    // list, where 0 >= 0 keeps Enter from reading help[0].
    if (key != keys::Enter || top >= static_cast<int>(help.size())) return false;
    nextTopic = help[top].target;
    // A line without a target leaves nextTopic empty, so Enter there keeps the list open.
    return !nextTopic.empty();
  });
  return nextTopic;
}

void onF1(Display& display, const std::string& path) {
  TextScreen& screen = display.screen;
  switchHelpKeys(display, false);
  screen.copyPage(gamePage, workPage);
  screen.copyPage(gamePage, sparePage);
  screen.setPage(gamePage);
  std::string topic = helpIndexTopic;
  while (!topic.empty()) topic = showHelp(screen, topic, path, readingRowOf(display));
  refreshScreen(display);
  switchHelpKeys(display, true);
  if (display.program == Program::Game) screen.setForeground(15);
}

}  // namespace tarn
