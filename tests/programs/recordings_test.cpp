// The last three games' recordings in the game folder.
#include "programs/launcher/recordings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Plays games by writing the scratch recording and calling keepNewRecording, then reads the kept
// files back as one line of text. Each new recording pushes the older ones down a place, and the
// oldest drops out after three.
std::string contentsOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Recordings : public ::testing::Test {
 protected:
  test::TempDir folder;
  void play(const std::string& recording) {
    // The stream is a temporary, closed at the end of this statement, so the recording is on file
    // before it is moved. An empty string writes no scratch at all.
    if (!recording.empty()) std::ofstream(folder.path() / recordingScratch) << recording;
    keepNewRecording(folder.path());
  }
  // What last.rec, last-1.rec and last-2.rec hold, "-" for a file that is not there.
  std::string kept() const {
    std::string shown;
    for (std::string_view name : recordingFiles) {
      const fs::path file = folder.path() / name;
      shown += (fs::exists(file) ? contentsOf(file) : "-") + " ";
    }
    return shown;
  }
};

TEST_F(Recordings, TheLastThreeGamesAreKeptNewestFirst) {
  const struct {
    std::string game;
    std::string kept;
  } games[] = {
      {"one", "one - - "},         {"two", "two one - "},   {"three", "three two one "},
      {"four", "four three two "}, {"", "four three two "},  // a game that recorded nothing moves
                                                             // nothing
  };
  for (const auto& game : games) {
    play(game.game);
    EXPECT_EQ(kept(), game.kept) << game.game;
  }
  EXPECT_FALSE(fs::exists(folder.path() / recordingScratch));
  EXPECT_FALSE(fs::exists(folder.path() / "last-3.rec"));
}

TEST_F(Recordings, AnEmptyScratchIsNoRecordingAndALinkIsReplacedNotWrittenThrough) {
  play("one");
  // Unlike play(""), this leaves a scratch file of no length.
  std::ofstream(folder.path() / recordingScratch) << "";
  keepNewRecording(folder.path());
  EXPECT_EQ(kept(), "one - - ");
  EXPECT_FALSE(fs::exists(folder.path() / recordingScratch)) << "the empty scratch is removed";
  const fs::path outside = folder.path() / "outside.txt";
  std::ofstream(outside) << "keep me";
  // The link waits in the oldest place. Two more games are needed before "one" moves there and has
  // to replace it.
  fs::create_symlink(outside, folder.path() / "last-2.rec");
  play("two");
  play("three");
  EXPECT_EQ(kept(), "three two one ");
  EXPECT_EQ(contentsOf(outside), "keep me");
}

}  // namespace
}  // namespace tarn
