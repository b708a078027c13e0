// The help shipped in data/help.dat, read the way the viewer reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "scripts/script_language.h"
#include "shell/help_viewer.h"
#include "tools/boards/sample_boards.h"
#include "view/renderer.h"

namespace tarn::test {
namespace {

// Passed with each call to the reader, so these tests do not depend on the current folder.
const std::string helpPath = std::string(TARNWICK_DATA_DIR) + "/help.dat";

std::string lower(std::string text) {
  // The help holds glyph bytes above 127, which may be negative as char; std::tolower is undefined
  // for those without the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every topic that links lead to from the index, by lower-cased name.
std::map<std::string, std::vector<HelpLine>> topicsFromTheIndex() {
  // A topic that is missing or empty is stored too, with no lines, so that the link test can name
  // it.
  std::map<std::string, std::vector<HelpLine>> topics;
  std::vector<std::string> todo = {helpIndexTopic};
  while (!todo.empty()) {
    // Copied, because pop_back destroys the string a reference would point to.
    const std::string name = todo.back();
    todo.pop_back();
    // A topic may be queued several times, by several links or in different letter case. Passing
    // over those already read is what ends the walk when topics link back to each other.
    if (topics.count(lower(name))) continue;
    const std::vector<HelpLine> lines = readHelpTopic(name, helpPath);
    topics[lower(name)] = lines;
    for (const HelpLine& line : lines) {
      if (!line.target.empty()) todo.push_back(line.target);
    }
  }
  return topics;
}

TEST(HelpContent, EveryLinkLeadsToATopicWithText) {
  for (const auto& [name, lines] : topicsFromTheIndex()) {
    EXPECT_FALSE(lines.empty()) << "topic " << name << " is missing or empty";
  }
}

TEST(HelpContent, TheIndexLinksToEveryPartOfTheGame) {
  std::set<std::string> linked;
  for (const HelpLine& line : readHelpTopic(helpIndexTopic, helpPath)) {
    linked.insert(lower(line.target));
  }
  for (const char* topic : {"start", "symbols", "moving", "items", "doors", "creatures", "shooting",
                            "menu", "settings", "access", "objects", "scripts", "editor"}) {
    EXPECT_TRUE(linked.count(topic)) << topic;
  }
}

TEST(HelpContent, EveryLineFitsTheWindow) {
  for (const auto& [name, lines] : topicsFromTheIndex()) {
    // The walk covers the topics reachable from the index, so a topic that nothing links to is not
    // measured here.
    EXPECT_LE(lines.size(), static_cast<size_t>(maxHelpLines)) << name;
    for (const HelpLine& line : lines) {
      // A link is drawn behind a marker and two blanks, so its label may have 56 characters where
      // other lines have 59. The help uses one byte for each glyph, so size() counts columns.
      const size_t width = line.text.size() + (line.style == HelpLine::Style::Link ? 3 : 0);
      EXPECT_LE(width, 59u) << name << ": " << line.text;
    }
  }
}

// The examples of the scripts' help, as it shows them.
const std::vector<std::string> scriptExamples = {";touch",
                                                 ":touch",
                                                 ";shot",
                                                 ":shot",
                                                 "#zap touch",
                                                 "#put n blue fake",
                                                 "#put s red breakable",
                                                 "#put e",
                                                 "#put w",
                                                 "#give ammo 5",
                                                 "#give torch 3",
                                                 "#give health 9",
                                                 "#cycle 4",
                                                 "/n",
                                                 "/u",
                                                 "/s",
                                                 "/d",
                                                 "/e",
                                                 "/r",
                                                 "/w",
                                                 "/l",
                                                 "/i",
                                                 "#end",
                                                 "#die",
                                                 "#win",
                                                 "#board hollow",
                                                 "#board vault.tmk",
                                                 "Board not found",
                                                 "$Welcome"};

std::string scriptHelpText() {
  // Reading through the walk means both topics must be reachable by links; at() throws if one is
  // not.
  const auto topics = topicsFromTheIndex();
  std::string text;
  for (const char* topic : {"scripts", "scriptexample"}) {
    // The line break keeps an example from being matched across the end of one line and the start
    // of the next.
    for (const HelpLine& line : topics.at(topic)) text += line.text + "\n";
  }
  return text;
}

TEST(HelpContent, EveryScriptCommandHasItsExample) {
  const std::string text = scriptHelpText();
  for (const std::string& example : scriptExamples) {
    // Letter case counts here: the help must show each example just as the list spells it.
    EXPECT_NE(text.find(example), std::string::npos) << example;
  }
}

// Creatures pass over items, a locked door among them: the help says so, beside what stops them.
TEST(HelpContent, TheCreaturesTopicSaysWhatTheyCanCross) {
  std::string topic;
  // Joined with blanks so that a sentence wrapped over two lines is still found. The comma within
  // a phrase survives only if its line is quoted in the file, as the reader splits unquoted lines
  // at commas.
  for (const HelpLine& line : readHelpTopic("Creatures", helpPath)) topic += line.text + " ";
  for (const char* words :
       {"Creatures cannot cross water or walls, but they can cross doors and items.",
        "None steps where another creature stands, or where one died."}) {
    EXPECT_NE(topic.find(words), std::string::npos) << words << " in:\n" << topic;
  }
}

// The language's own table: a command added to it without its help, or without its example
// above, fails here.
TEST(HelpContent, EveryFormOfTheScriptLanguageIsShownInTheHelp) {
  // The forms are searched for in lower case, so the help is lowered as a whole first.
  const std::string text = lower(scriptHelpText());
  for (const CommandForm& form : scriptCommands()) {
    EXPECT_NE(text.find(form.text), std::string::npos) << form.text << " is not in the help";
    // Each example is looked up as a script line would be and must land on this very entry. The
    // addresses are compared, so commandFor has to return a reference into the table that
    // scriptCommands gives, not to a copy.
    const bool exampled = std::any_of(
        scriptExamples.begin(), scriptExamples.end(),
        [&](const std::string& example) { return &commandFor(lowerScriptLine(example)) == &form; });
    EXPECT_TRUE(exampled) << form.text << " has no example among the help's";
  }
}

// Letter case matters in two places of a script, and the scripts topic names them.
TEST(HelpContent, TheScriptsTopicSaysWhereLetterCaseMatters) {
  const auto topics = topicsFromTheIndex();
  std::string text;
  for (const HelpLine& line : topics.at("scripts")) text += line.text + " ";
  for (const char* words :
       {"any letter case, except in two places",
        "#zap touch finds only a ;touch or :touch in small letters", "first #end in small letters",
        "#END, or by no #end at all", "#board keeps the case"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in:\n" << text;
  }
  // Such a blanket sentence would contradict the exceptions required above.
  EXPECT_EQ(text.find("case does not matter"), std::string::npos);
}

// Before its first link the index tells a newcomer how to begin and what the adventure is for.
TEST(HelpContent, TheIndexBeginsWithHowToStartAndTheGoal) {
  std::string opening;
  for (const HelpLine& line : readHelpTopic(helpIndexTopic, helpPath)) {
    // Stops at the first link, so words that appear only further down do not count.
    if (!line.target.empty()) break;
    opening += line.text + "\n";
  }
  for (const char* words : {"F2", "O", "start.tbk", "goal", "Star of Tarnwick", "over"}) {
    EXPECT_NE(opening.find(words), std::string::npos) << words << " in:\n" << opening;
  }
}

std::string topicText(const std::string& topic) {
  std::string text;
  for (const HelpLine& line : readHelpTopic(topic, helpPath)) text += line.text + "\n";
  return text;
}

// What a player who cannot see the board, or cannot tell its colours apart, needs to know: the
// keys that put it into words and walk, the colours of the keys by name and their letters, and
// how a terminal screen reader follows the game.
TEST(HelpContent, SaysHowToPlayWithoutSeeingTheScreenOrItsColours) {
  struct Says {
    const char* topic;
    std::vector<const char*> words;
  };
  const Says says[] = {
      {"Moving", {"W A S D", "X ", "in words", "L "}},
      {"Symbols",
       {"blue, green, yellow, white or magenta", "b B blue", "g G green", "y Y yellow", "w W white",
        "m M magenta"}},
      {"Settings", {"C ", "colour letters"}},
      {"Access", {"X ", "W A S D", "--plain", "status line", "b g y w m", "B G Y W M"}},
  };
  for (const Says& topic : says) {
    const std::string text = topicText(topic.topic);
    for (const char* words : topic.words) {
      EXPECT_NE(text.find(words), std::string::npos) << words << " in " << topic.topic;
    }
  }
}

// Every glyph the shipped boards show, but the joined line walls, stands in the symbols topic.
TEST(HelpContent, TheSymbolsTopicShowsEverySymbolOfTheAdventure) {
  std::set<uint8_t> glyphs = {2};  // the player
  samples::Adventure adventure = samples::readAdventure(samples::adventurePlanFolder());
  ASSERT_EQ(adventure.error, "");
  for (const samples::SampleBoard& sample : adventure.boards) {
    const Board& board = *sample.board;
    for (int x = 1; x <= boardWidth; ++x) {
      for (int y = 1; y <= boardHeight; ++y) {
        const int kind = board.cells[x][y].kind;
        if (kind != TerrainKind::Line && kind != TerrainKind::DoubleLines &&
            kind != TerrainKind::Space) {
          glyphs.insert(terrainGlyph(kind));
        }
      }
    }
    for (int i = 1; i <= board.itemCount; ++i) glyphs.insert(itemGlyph(board.items[i].kind));
    for (int i = 1; i <= board.creatureCount; ++i) {
      glyphs.insert(creatureGlyph(board.creatures[i].kind));
    }
    for (int i = 1; i <= board.objectCount; ++i) {
      glyphs.insert(static_cast<uint8_t>(board.objects[i].glyph));
    }
  }
  std::string topic;
  for (const HelpLine& line : readHelpTopic("Symbols", helpPath)) topic += line.text;
  for (uint8_t glyph : glyphs) {
    EXPECT_NE(topic.find(static_cast<char>(glyph)), std::string::npos) << "glyph " << int(glyph);
  }
  for (uint8_t line : {179, 196, 186, 205}) {  // single and double lines, either way
    EXPECT_NE(topic.find(static_cast<char>(line)), std::string::npos) << "line " << int(line);
  }
}

}  // namespace
}  // namespace tarn::test
