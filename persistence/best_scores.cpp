/*
 * Turns the best scores into text and back, and keeps them in order as new ones arrive. A read
 * splits the text into lines, checks the header's version, then takes score lines one by one, each
 * checked against the one before, until the closing line. Any failure on the way drops the scores
 * already read and returns only a reason. Ranking works on the same slots, which start at 1, so
 * slot 0 stays unused.
 */
#include "best_scores.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "world/file_reading.h"

namespace tarn {

namespace {

constexpr std::string_view magic = "tarnwick-scores";
constexpr std::string_view scoreWord = "score";
constexpr std::string_view lastLine = "end";

// The number must fill the whole text: for "12x" the parse stops at the x, short of the end, and
// the result is false. The value may have been overwritten even then, so callers use it only after
// true.
bool readNumber(std::string_view text, long low, long high, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
         value >= low && value <= high;
}

// Reads the file line by line; every line must end with its newline.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // A last piece without a newline gives nothing and leaves position and count as they were, which
  // is how callers notice a cut file. The lines are views into the text, so it must outlive them.
  std::optional<std::string_view> next() {
    const size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    return line;
  }
  bool atEnd() const { return at_ == text_.size(); }
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};

// The version of a header line, 0 for a line that is no such file's, or -1 for a newer one.
long versionOf(std::string_view header) {
  // The length test comes before the index, and also turns away a header with nothing after the
  // blank.
  if (!header.starts_with(magic) || header.size() <= magic.size() + 1 ||
      header[magic.size()] != ' ') {
    return 0;
  }
  long version = 0;
  const std::string_view digits = header.substr(magic.size() + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // A number too large for a long still counts as a newer version, not as a foreign file.
  if (error == std::errc::result_out_of_range) return -1;
  if (error != std::errc() || end != digits.data() + digits.size() || version < 1) return 0;
  return version > bestScoresVersion ? -1 : version;
}

// "score <points> <date>", no worse than the score before it.
std::optional<BestScore> readScoreLine(std::string_view line, const BestScores& before) {
  if (!line.starts_with(scoreWord) || line.size() <= scoreWord.size() ||
      line[scoreWord.size()] != ' ') {
    return std::nullopt;
  }
  const std::string_view rest = line.substr(scoreWord.size() + 1);
  const size_t blank = rest.find(' ');
  long points = 0;
  // The upper limit keeps the points within the int16_t they are cast to below.
  if (blank == std::string_view::npos || !readNumber(rest.substr(0, blank), 0, INT16_MAX, points) ||
      !isScoreDate(rest.substr(blank + 1))) {
    return std::nullopt;
  }
  // Equal points pass, so 70 after 70 is read but 71 after 70 is refused.
  if (before.count > 0 && points > before.entries[before.count].score) return std::nullopt;
  return BestScore{static_cast<int16_t>(points), std::string(rest.substr(blank + 1))};
}

BestScoresReading refused(const std::string& name, const std::string& why) {
  return {{}, name + " " + why};
}

std::string damagedAt(const LineReader& lines) {
  return "is damaged at line " + std::to_string(lines.number());
}

}  // namespace

bool isScoreDate(std::string_view date) {
  long year = 0, month = 0, day = 0;
  // The length is tested first, as the indexes and substrings after it rely on ten characters.
  return date.size() == 10 && date[4] == '-' && date[7] == '-' &&
         readNumber(date.substr(0, 4), 0, 9999, year) &&
         readNumber(date.substr(5, 2), 1, 12, month) && readNumber(date.substr(8, 2), 1, 31, day);
}

std::string bestScoresText(const BestScores& scores) {
  std::string text = std::string(magic) + " " + std::to_string(bestScoresVersion) + "\n";
  for (int i = 1; i <= scores.count; ++i) {
    text += std::string(scoreWord) + " " + std::to_string(scores.entries[i].score) + " " +
            scores.entries[i].date + "\n";
  }
  return text + std::string(lastLine) + "\n";
}

BestScoresReading readBestScores(std::string_view text, const std::string& name) {
  LineReader lines(text);
  const std::optional<std::string_view> header = lines.next();
  if (!header) return refused(name, text.empty() ? "is empty" : "is cut short");
  const long version = versionOf(*header);
  if (version == 0) return refused(name, "is not a file of best scores");
  if (version < 0) return refused(name, "was written by a newer version of the game");
  BestScoresReading reading;
  for (;;) {
    const std::optional<std::string_view> line = lines.next();
    if (!line) return refused(name, "is cut short");
    if (*line == lastLine) break;
    const std::optional<BestScore> score = readScoreLine(*line, reading.scores);
    // A sixth score line is refused here, before the increment below could pass the last slot.
    if (!score || reading.scores.count == bestScoresKept) return refused(name, damagedAt(lines));
    reading.scores.entries[++reading.scores.count] = *score;
  }
  if (!lines.atEnd()) {
    lines.next();
    return refused(name, damagedAt(lines));
  }
  return reading;
}

BestScoresReading readBestScoresFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  FileRefusal refusal;
  const std::optional<std::string> text = readRegularFile(path, largestBestScoresFile, &refusal);
  if (text) return readBestScores(*text, name);
  if (refusal.reason == FileRefusal::Reason::Missing) return {};
  return refused(name, refusal.why);
}

int addBestScore(BestScores& scores, const BestScore& score) {
  // Starts behind the last score and climbs only past lower ones: 70 added to 90, 70, 50 stops at
  // place 3, behind the older 70.
  int place = scores.count + 1;
  while (place > 1 && scores.entries[place - 1].score < score.score) --place;
  if (place > bestScoresKept) return 0;
  // Runs from the bottom up so that no entry is overwritten before it is copied. With five kept it
  // starts at slot 4, and the old fifth drops out.
  for (int i = std::min(scores.count, bestScoresKept - 1); i >= place; --i) {
    scores.entries[i + 1] = scores.entries[i];
  }
  scores.entries[place] = score;
  scores.count = std::min(scores.count + 1, bestScoresKept);
  return place;
}

}  // namespace tarn
