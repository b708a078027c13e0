// The best scores file: read from its written form, broken files refused with one line that
// names the file, the top five kept in order, and nothing but regular files read.
#include "persistence/best_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/hostile_files.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

// A full list, best first, with two equal scores of which the older stands above, and 0 as the
// lowest. The tests below rely on all three, and on "end" and its newline being the last four
// characters.
const std::string fiveScores =
    "tarnwick-scores 1\n"
    "score 1510 2027-01-04\n"
    "score 1200 2026-12-30\n"
    "score 1200 2027-01-02\n"
    "score 300 2026-11-11\n"
    "score 0 2026-10-01\n"
    "end\n";

// Entries are counted from 1, so the loop runs up to and including the count.
std::vector<std::string> shown(const BestScores& scores) {
  std::vector<std::string> lines;
  for (int i = 1; i <= scores.count; ++i) {
    lines.push_back(std::to_string(scores.entries[i].score) + " " + scores.entries[i].date);
  }
  return lines;
}

TEST(BestScores, AFileAsWrittenIsReadEntryByEntry) {
  const BestScoresReading reading = readBestScores(fiveScores, "scores.dat");
  EXPECT_EQ(reading.refusal, "");
  EXPECT_EQ(shown(reading.scores),
            (std::vector<std::string>{"1510 2027-01-04", "1200 2026-12-30", "1200 2027-01-02",
                                      "300 2026-11-11", "0 2026-10-01"}));
  // Written out again, the list must give the same text byte for byte, so a change to the written
  // form has to be made in fiveScores too.
  EXPECT_EQ(bestScoresText(reading.scores), fiveScores);
  // A first line and "end" with nothing between are a valid empty list, whereas a file of no bytes
  // is refused.
  const BestScoresReading none = readBestScores("tarnwick-scores 1\nend\n", "scores.dat");
  EXPECT_EQ(none.refusal, "");
  EXPECT_EQ(none.scores.count, 0);
  EXPECT_EQ(bestScoresText(none.scores), "tarnwick-scores 1\nend\n");
}

TEST(BestScores, ABrokenFileIsRefusedWithOneLine) {
  const std::string head = "tarnwick-scores 1\n";
  struct Case {
    std::string what, text, refusal;
  };
  const Case cases[] = {
      {"empty", "", "scores.dat is empty"},
      {"no newline", "tarnwick-scores 1", "scores.dat is cut short"},
      {"foreign", "hello\nend\n", "scores.dat is not a file of best scores"},
      {"a save", "tarnwick-save 2\nend\n", "scores.dat is not a file of best scores"},
      {"version 0", "tarnwick-scores 0\nend\n", "scores.dat is not a file of best scores"},
      {"version word", "tarnwick-scores one\nend\n", "scores.dat is not a file of best scores"},
      {"a CR LF file", "tarnwick-scores 1\r\nend\r\n", "scores.dat is not a file of best scores"},
      {"newer", "tarnwick-scores 2\nend\n",
       "scores.dat was written by a newer version of the game"},
      {"far newer", "tarnwick-scores 99999999999999999999\n",
       "scores.dat was written by a newer version of the game"},
      {"no end", head + "score 5 2027-01-04\n", "scores.dat is cut short"},
      {"the end cut", head + "score 5 2027-01-04\nen", "scores.dat is cut short"},
      {"after the end", head + "end\nscore 5 2027-01-04\n", "scores.dat is damaged at line 3"},
      {"a word", head + "best 5 2027-01-04\nend\n", "scores.dat is damaged at line 2"},
      {"no date", head + "score 5\nend\n", "scores.dat is damaged at line 2"},
      {"two blanks", head + "score  5 2027-01-04\nend\n", "scores.dat is damaged at line 2"},
      {"a blank after", head + "score 5 2027-01-04 \nend\n", "scores.dat is damaged at line 2"},
      {"negative", head + "score -5 2027-01-04\nend\n", "scores.dat is damaged at line 2"},
      {"too large", head + "score 32768 2027-01-04\nend\n", "scores.dat is damaged at line 2"},
      {"month 13", head + "score 5 2027-13-04\nend\n", "scores.dat is damaged at line 2"},
      {"day 0", head + "score 5 2027-01-00\nend\n", "scores.dat is damaged at line 2"},
      {"a short date", head + "score 5 2027-1-04\nend\n", "scores.dat is damaged at line 2"},
      {"a date of words", head + "score 5 yesterday!\nend\n", "scores.dat is damaged at line 2"},
      {"a control byte", head + "score 5 2027-01-0\x1b\nend\n", "scores.dat is damaged at line 2"},
      {"worse first", head + "score 5 2027-01-04\nscore 6 2027-01-04\nend\n",
       "scores.dat is damaged at line 3"},
      {"six", fiveScores.substr(0, fiveScores.size() - 4) + "score 0 2027-01-05\nend\n",
       "scores.dat is damaged at line 7"},
  };
  for (const Case& c : cases) {
    const BestScoresReading reading = readBestScores(c.text, "scores.dat");
    EXPECT_EQ(reading.refusal, c.refusal) << c.what;
    // A refusal hands over no entries, even where good ones came before the broken line, as in
    // "worse first".
    EXPECT_EQ(reading.scores.count, 0) << c.what;
  }
}

// Where a new score goes: among equal scores after the older ones, and not at all when five
// better or equal ones are kept.
TEST(BestScores, ANewScoreTakesItsPlaceAmongTheFive) {
  struct Case {
    int16_t score;
    // Counted from 1; 0 means the score was not kept.
    int place;
    std::vector<std::string> after;
  };
  // 2000 goes to the top and pushes the 0 out. 1200 comes fourth, behind the two older ones. 1
  // beats only the 0 and takes its place. A new 0 would stand behind the old one, in sixth place,
  // so the list stays as it was.
  const Case cases[] = {
      {2000,
       1,
       {"2000 2027-02-01", "1510 2027-01-04", "1200 2026-12-30", "1200 2027-01-02",
        "300 2026-11-11"}},
      {1200,
       4,
       {"1510 2027-01-04", "1200 2026-12-30", "1200 2027-01-02", "1200 2027-02-01",
        "300 2026-11-11"}},
      {1,
       5,
       {"1510 2027-01-04", "1200 2026-12-30", "1200 2027-01-02", "300 2026-11-11", "1 2027-02-01"}},
      {0,
       0,
       {"1510 2027-01-04", "1200 2026-12-30", "1200 2027-01-02", "300 2026-11-11", "0 2026-10-01"}},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, because addBestScore changes the list it is given.
    BestScores scores = readBestScores(fiveScores, "scores.dat").scores;
    EXPECT_EQ(addBestScore(scores, {c.score, "2027-02-01"}), c.place) << c.score;
    EXPECT_EQ(shown(scores), c.after) << c.score;
  }
  // A list that is not yet full grows: 10 comes first, 20 goes above it, and the second 10 comes
  // third, behind the older one. Nothing is pushed out.
  BestScores few;
  EXPECT_EQ(addBestScore(few, {10, "2027-02-01"}), 1);
  EXPECT_EQ(addBestScore(few, {20, "2027-02-02"}), 1);
  EXPECT_EQ(addBestScore(few, {10, "2027-02-03"}), 3);
  EXPECT_EQ(shown(few),
            (std::vector<std::string>{"20 2027-02-02", "10 2027-02-01", "10 2027-02-03"}));
}

TEST(BestScores, TheFileIsLookedAtBeforeItIsRead) {
  InTempDir here;
  // A missing file is no error but an empty list, as before the first score is kept.
  EXPECT_EQ(readBestScoresFile("scores.dat").refusal, "") << "none kept yet";
  EXPECT_EQ(readBestScoresFile("scores.dat").scores.count, 0);
  writeFile("scores.dat", fiveScores);
  EXPECT_EQ(readBestScoresFile("scores.dat").scores.count, 5);
  // Larger than the limit by the length of fiveScores. The blank lines after "end" would be damage
  // if they were read, so the refusal for size shows that the size is judged first.
  writeFile("big.dat", fiveScores + std::string(largestBestScoresFile, '\n'));
  EXPECT_EQ(readBestScoresFile("big.dat").refusal, "big.dat is too large");
  // Each kind is planted under its own name and must be refused with that name followed by the
  // reason that belongs to the kind.
  for (HostileKind kind : hostileKinds) {
    const std::string name = hostileName(kind) + ".dat";
    plantHostile(kind, name);
    EXPECT_EQ(readBestScoresFile(name).refusal, name + " " + hostileRefusal(kind)) << name;
  }
}

}  // namespace
}  // namespace tarn::test
