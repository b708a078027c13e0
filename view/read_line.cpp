#include "read_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "world/text_values.h"

namespace tarn {

namespace {

constexpr size_t maxTyped = 255;

std::string trimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void stepBack(TextScreen& screen) {
  int row = screen.cursorRow();
  int column = screen.cursorColumn() - 1;
  if (column < 1) {
    --row;
    column = screenColumns;
  }
  screen.setCursor(row, column);
}

// The cursor stands right after the echo: blank the last characters and step back over them.
void eraseTyped(TextScreen& screen, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    stepBack(screen);
    screen.writeText(" ");
    stepBack(screen);
  }
}

// Echoes keys until Enter and returns the raw text.
std::string typeLine(TextScreen& screen, std::string_view prompt) {
  screen.writeText(prompt);
  screen.showCursor(true);
  std::string typed;
  for (;;) {
    const std::string key = screen.waitForKey();
    if (key == "\r") break;
    if (key.size() != 1) continue;  // extended keys do not edit the line
    if (key == "\b") {
      if (!typed.empty()) {
        typed.pop_back();
        eraseTyped(screen, 1);
      }
    } else if (key == "\x1b") {
      eraseTyped(screen, typed.size());
      typed.clear();
    } else if (typed.size() < maxTyped) {
      typed += key;
      screen.writeText(key);
    }
  }
  screen.showCursor(false);
  screen.writeLine("");
  return typed;
}

// The value of an answer: the text inside quotes, or the trimmed text without a comma.
std::optional<std::string> answerText(const std::string& typed) {
  const std::string text = trimBlanks(typed);
  if (!text.empty() && text[0] == '"') {
    const size_t close = text.find('"', 1);
    if (close == std::string::npos) return text.substr(1);
    if (!trimBlanks(text.substr(close + 1)).empty()) return std::nullopt;
    return text.substr(1, close - 1);
  }
  if (text.find(',') != std::string::npos) return std::nullopt;
  return text;
}

// The value of a number answer; nothing for an empty one.
struct NumberAnswer {
  bool valid = true;
  std::optional<int> value;
};

NumberAnswer answerNumber(const std::string& typed) {
  const std::string text = trimBlanks(typed);
  if (text.empty()) return {};
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return {false, std::nullopt};
  return {true, roundedHalfAway(std::clamp(value, -32768.0, 32767.0))};
}

}  // namespace

std::string readLine(TextScreen& screen, std::string_view prompt) {
  for (;;) {
    if (auto text = answerText(typeLine(screen, prompt))) return *text;
    screen.writeLine("Redo from start");
  }
}

int readNumber(TextScreen& screen, std::string_view prompt) {
  return readNumberIfTyped(screen, prompt).value_or(0);
}

std::optional<int> readNumberIfTyped(TextScreen& screen, std::string_view prompt) {
  for (;;) {
    const NumberAnswer answer = answerNumber(typeLine(screen, prompt));
    if (answer.valid) return answer.value;
    screen.writeLine("Redo from start");
  }
}

}  // namespace tarn
