// The words of a board's plan: colours, terrain, items, creatures and key colours, each word with
// the value a board record holds for it. The reader and the writer share them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::plans {

struct PlanWord {
  std::string_view word;
  int16_t value;
};

std::span<const PlanWord> colourWords();
std::span<const PlanWord> terrainWords();
std::span<const PlanWord> itemWords();
std::span<const PlanWord> creatureWords();
// The key colours in key slot order.
std::span<const PlanWord> keyWords();

// The word's value, or nothing for a word the table lacks.
std::optional<int16_t> valueOfWord(std::span<const PlanWord> words, std::string_view word);
// The value's word, or "" for a value the table lacks.
std::string_view wordOfValue(std::span<const PlanWord> words, int16_t value);

// A whole number of a board record's range (-32768..32767), written without a sign for positive
// ones and without leading zeros other than "0" itself.
std::optional<int16_t> readRecordNumber(std::string_view text);

// A colour: its name, or its number for one without a name.
std::string colourText(int16_t colour);
std::optional<int16_t> readColour(std::string_view text);

}  // namespace tarn::plans
