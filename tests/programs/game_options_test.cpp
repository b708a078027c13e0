// The game's command line: each form it takes, and each it refuses with the line it says.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "programs/game_options/game_options.h"

namespace tarn::test {
namespace {

// Puts command lines through readGameOptions and checks both outcomes of its variant: the options
// when the line is taken, or a message when it is refused. The helper here adds the program's name
// in front, as main would receive it, so the tables list only the words typed after it. One table
// gives the expected value of each option for every accepted line, the other the first line of
// each refusal. A new option needs a field and a comparison in the first, and a changed usage text
// shows in every row of the second.
std::variant<GameOptions, std::string> read(std::vector<const char*> words) {
  words.insert(words.begin(), "tarnwick");
  return readGameOptions(static_cast<int>(words.size()), words.data());
}

struct TakenCase {
  // What is typed after the program's name; an empty list is the bare command.
  std::vector<const char*> words;
  std::string record, replay;
  bool fast, check;
  // No value means that no board was named. An empty string means that an empty word was given,
  // which is a different case and is passed on as it is.
  std::optional<std::string> board = std::nullopt;
  std::string resume = "";
  // The fields from board on have defaults, so a row stops at the last one it needs. The order
  // matters, since rows are filled by position.
  bool noKeep = false;
  bool tried = false;
  bool plain = false;
};

TEST(GameOptions, TakesEachForm) {
  // BOARD may stand before or after the options, and --fast and --check may come before or after
  // --replay or together.
  const TakenCase cases[] = {
      {{}, "", "", false, false},
      {{"--record", "a.rec"}, "a.rec", "", false, false},
      {{"--replay", "a.rec"}, "", "a.rec", false, false},
      {{"--replay", "a.rec", "--fast"}, "", "a.rec", true, false},
      {{"--check", "--replay", "b c.rec"}, "", "b c.rec", false, true},
      {{"--replay", "a.rec", "--fast", "--check"}, "", "a.rec", true, true},
      {{"start.tbk"}, "", "", false, false, "start.tbk"},
      {{"levels/gate"}, "", "", false, false, "levels/gate"},
      {{"--resume", "save.tws"}, "", "", false, false, std::nullopt, "save.tws"},
      {{"--resume", "save.tws", "start.tbk"}, "", "", false, false, "start.tbk", "save.tws"},
      {{"start.tbk", "--resume", "save.tws"}, "", "", false, false, "start.tbk", "save.tws"},
      {{"--resume", "save.tws", "--record", "a.rec", "start.tbk"},
       "a.rec",
       "",
       false,
       false,
       "start.tbk",
       "save.tws"},
      {{""}, "", "", false, false, ""},
      {{"--no-keep", "--resume", "save.tws", "start.tbk"},
       "",
       "",
       false,
       false,
       "start.tbk",
       "save.tws",
       true},
      {{"--try", "/tmp/x.tbk"}, "", "", false, false, "/tmp/x.tbk", "", false, true},
      {{"--plain", "start.tbk"}, "", "", false, false, "start.tbk", "", false, false, true},
      {{"--replay", "a.rec", "--plain"},
       "",
       "a.rec",
       false,
       false,
       std::nullopt,
       "",
       false,
       false,
       true},
  };
  for (const TakenCase& c : cases) {
    const auto result = read(c.words);
    // The text after << is evaluated only on failure, when the variant does hold the message;
    // otherwise std::get would throw. ASSERT is needed because the next line reads the options.
    ASSERT_TRUE(std::holds_alternative<GameOptions>(result)) << std::get<std::string>(result);
    const GameOptions& options = std::get<GameOptions>(result);
    EXPECT_EQ(options.record, c.record);
    EXPECT_EQ(options.replay, c.replay);
    EXPECT_EQ(options.fast, c.fast);
    EXPECT_EQ(options.check, c.check);
    EXPECT_EQ(options.board, c.board);
    EXPECT_EQ(options.resume, c.resume);
    EXPECT_EQ(options.noKeep, c.noKeep);
    EXPECT_EQ(options.tried, c.tried);
    EXPECT_EQ(options.plain, c.plain);
  }
}

struct RefusedCase {
  std::vector<const char*> words;
  std::string first;  // the first line said
};

TEST(GameOptions, RefusesWithALineAndTheUsage) {
  // An empty FILE after --replay counts as missing, though an empty BOARD is taken. Of two boards
  // the second is the one named in the message. The escape character in "--\x1b[2J" comes back as
  // a question mark, so a mistyped word cannot act on the terminal.
  const RefusedCase cases[] = {
      {{"-start.tbk"}, "tarnwick: what is \"-start.tbk\"?"},
      {{"a.tbk", "b.tbk"}, "tarnwick: one board at a time: b.tbk"},
      {{"--resume"}, "tarnwick: --resume needs a FILE"},
      {{"--replay", "a.rec", "--resume", "save.tws"},
       "tarnwick: --replay starts where its recording did, without BOARD or --resume"},
      {{"--replay", "a.rec", "start.tbk"},
       "tarnwick: --replay starts where its recording did, without BOARD or --resume"},
      {{"--record"}, "tarnwick: --record needs a FILE"},
      {{"--replay", ""}, "tarnwick: --replay needs a FILE"},
      {{"--check"}, "tarnwick: --fast and --check go with --replay FILE"},
      {{"--fast", "--record", "a.rec"}, "tarnwick: --fast and --check go with --replay FILE"},
      {{"--record", "a.rec", "--replay", "b.rec"},
       "tarnwick: --record and --replay go one at a time"},
      {{"--\x1b[2J"}, "tarnwick: what is \"--?[2J\"?"},
      {{"--try"}, "tarnwick: --try plays the BOARD named, nothing else"},
      {{"--try", "a.tbk", "--resume", "save.tws"},
       "tarnwick: --try plays the BOARD named, nothing else"},
      {{"--try", "a.tbk", "--record", "a.rec"},
       "tarnwick: --try plays the BOARD named, nothing else"},
  };
  for (const RefusedCase& c : cases) {
    const auto result = read(c.words);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.first;
    // The whole message is compared: the first line, a newline and the usage, with no newline at
    // the end.
    EXPECT_EQ(std::get<std::string>(result),
              c.first +
                  "\nusage: tarnwick [BOARD] [--resume FILE] [--no-keep] [--try] [--plain] "
                  "[--record FILE | --replay FILE [--fast] [--check]]");
  }
}

}  // namespace
}  // namespace tarn::test
