/*
 * Translates between the words of a plan and the numbers of a board record, in both directions,
 * through small constant tables. Each table is handed out as a span, and valueOfWord and
 * wordOfValue search whichever one they are given, taking the first match. Colours go a step
 * further: one without a word is written as its number, and readColour accepts either form, so
 * what colourText writes can be read back. A table must therefore hold each word and each value
 * once.
 */
#include "plan_words.h"

#include <array>
#include <charconv>

#include "world/board.h"

namespace tarn::plans {

namespace {

constexpr std::array<PlanWord, 16> colours{{
    {"black", 0},
    {"blue", 1},
    {"green", 2},
    {"cyan", 3},
    {"red", 4},
    {"magenta", 5},
    {"brown", 6},
    {"light-grey", 7},
    {"dark-grey", 8},
    {"light-blue", 9},
    {"light-green", 10},
    {"light-cyan", 11},
    {"light-red", 12},
    {"light-magenta", 13},
    {"yellow", 14},
    {"white", 15},
}};

constexpr std::array<PlanWord, 9> terrain{{
    {"space", TerrainKind::Space},
    {"normal", TerrainKind::Normal},
    {"solid", TerrainKind::Solid},
    {"fake", TerrainKind::Fake},
    {"breakable", TerrainKind::Breakable},
    {"line", TerrainKind::Line},
    {"water", TerrainKind::Water},
    {"double-lines", TerrainKind::DoubleLines},
    {"passage", TerrainKind::Passage},
}};

constexpr std::array<PlanWord, 5> items{{
    {"ammo", ItemKind::Ammo},
    {"torch", ItemKind::Torch},
    {"gem", ItemKind::Gem},
    {"key", ItemKind::Key},
    {"door", ItemKind::Door},
}};

constexpr std::array<PlanWord, 4> creatures{{
    {"still-face", CreatureKind::StillFace},
    {"still-face-dark", CreatureKind::StillFaceDark},
    {"ruffian", CreatureKind::Ruffian},
    {"wanderer", CreatureKind::Wanderer},
}};

// The place in the table is the key slot minus one, and the value is the key's colour. Sorting the
// entries by colour would make the writer name the wrong keys.
constexpr std::array<PlanWord, keyColourCount> keys{{
    {"blue", 1},
    {"green", 2},
    {"yellow", 14},
    {"white", 15},
    {"magenta", 5},
}};

}  // namespace

std::span<const PlanWord> colourWords() {
  return colours;
}
std::span<const PlanWord> terrainWords() {
  return terrain;
}
std::span<const PlanWord> itemWords() {
  return items;
}
std::span<const PlanWord> creatureWords() {
  return creatures;
}
std::span<const PlanWord> keyWords() {
  return keys;
}

std::optional<int16_t> valueOfWord(std::span<const PlanWord> words, std::string_view word) {
  for (const PlanWord& w : words) {
    if (w.word == word) return w.value;
  }
  return std::nullopt;
}

std::string_view wordOfValue(std::span<const PlanWord> words, int16_t value) {
  for (const PlanWord& w : words) {
    if (w.value == value) return w.word;
  }
  return {};
}

// Takes "0", "14" and "-5"; refuses "", "-", "007" and "+5".
std::optional<int16_t> readRecordNumber(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int16_t value = 0;
  // Reading "12a" stops before the end of the text, and "40000" does not fit 16 bits; both give
  // nothing instead of a partial or wrapped value.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string colourText(int16_t colour) {
  const std::string_view word = wordOfValue(colours, colour);
  return word.empty() ? std::to_string(colour) : std::string(word);
}

std::optional<int16_t> readColour(std::string_view text) {
  // Names are tried first; a number is accepted even for a colour that has a name, so "4" and
  // "red" read the same.
  if (const auto named = valueOfWord(colours, text)) return named;
  return readRecordNumber(text);
}

}  // namespace tarn::plans
