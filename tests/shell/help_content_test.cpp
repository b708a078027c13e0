// The help shipped in data/help.dat, read the way the viewer reads it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "shell/help_viewer.h"
#include "tools/boards/sample_boards.h"
#include "view/renderer.h"

namespace tarn::test {
namespace {

const std::string helpPath = std::string(TARNWICK_DATA_DIR) + "/help.dat";

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every topic that links lead to from the index, by lower-cased name.
std::map<std::string, std::vector<HelpLine>> topicsFromTheIndex() {
  std::map<std::string, std::vector<HelpLine>> topics;
  std::vector<std::string> todo = {helpIndexTopic};
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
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
                            "menu", "settings", "objects", "scripts", "editor"}) {
    EXPECT_TRUE(linked.count(topic)) << topic;
  }
}

TEST(HelpContent, EveryLineFitsTheWindow) {
  for (const auto& [name, lines] : topicsFromTheIndex()) {
    EXPECT_LE(lines.size(), static_cast<size_t>(maxHelpLines)) << name;
    for (const HelpLine& line : lines) {
      const size_t width = line.text.size() + (line.style == HelpLine::Style::Link ? 3 : 0);
      EXPECT_LE(width, 59u) << name << ": " << line.text;
    }
  }
}

TEST(HelpContent, EveryScriptCommandHasItsExample) {
  const auto topics = topicsFromTheIndex();
  std::string text;
  for (const char* topic : {"scripts", "scriptexample"}) {
    for (const HelpLine& line : topics.at(topic)) text += line.text + "\n";
  }
  for (const char* command : {";touch",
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
                              "/s",
                              "/e",
                              "/w",
                              "/u",
                              "/d",
                              "/r",
                              "/l",
                              "/i",
                              "#end",
                              "#die",
                              "#board hollow",
                              "#board vault.tmk",
                              "Board not found",
                              "$Welcome"}) {
    EXPECT_NE(text.find(command), std::string::npos) << command;
  }
}

// Creatures pass over items, a locked door among them: the help says so, beside what stops them.
TEST(HelpContent, TheCreaturesTopicSaysWhatTheyCanCross) {
  std::string topic;
  for (const HelpLine& line : readHelpTopic("Creatures", helpPath)) topic += line.text + " ";
  for (const char* words :
       {"Creatures cannot cross water or walls, but they can cross doors and items.",
        "None steps where another creature stands, or where one died."}) {
    EXPECT_NE(topic.find(words), std::string::npos) << words << " in:\n" << topic;
  }
}

// Before its first link the index tells a newcomer how to begin and what the adventure is for.
TEST(HelpContent, TheIndexBeginsWithHowToStartAndTheGoal) {
  std::string opening;
  for (const HelpLine& line : readHelpTopic(helpIndexTopic, helpPath)) {
    if (!line.target.empty()) break;
    opening += line.text + "\n";
  }
  for (const char* words : {"F2", "O", "start.tbk", "goal", "Star of Tarnwick", "over"}) {
    EXPECT_NE(opening.find(words), std::string::npos) << words << " in:\n" << opening;
  }
}

// Every glyph the shipped boards show, but the joined line walls, stands in the symbols topic.
TEST(HelpContent, TheSymbolsTopicShowsEverySymbolOfTheAdventure) {
  std::set<uint8_t> glyphs = {2};  // the player
  for (const samples::SampleBoard& sample : samples::sampleBoards()) {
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
