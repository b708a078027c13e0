// The game folder made from the shipped data, by the rule both the launcher and the browser's
// page follow.
#include "programs/launcher/game_folder.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

using test::readFile;
using test::writeFile;

class GameFolder : public ::testing::Test {
 protected:
  void ship(const std::string& name, const std::string& content) {
    writeFile(data.file(name), content);
  }
  std::string inFolder(const std::string& name) const { return readFile(home.file(name)); }
  void prepare() {
    std::filesystem::create_directories(home.path() / "game");
    prepareGameFolder(data.path(), home.path() / "game");
  }

  test::TempDir data;
  test::TempDir home;
};

TEST_F(GameFolder, TheFirstRunCopiesTheShippedFilesAndNothingElse) {
  ship("Config.dat", " 500  1  0 \r\n");
  ship("start.tbk", "First Steps");
  ship("vault.tmk", "The Sunken Vault");
  ship("README.md", "notes");
  prepare();
  EXPECT_EQ(inFolder("game/Config.dat"), " 500  1  0 \r\n");
  EXPECT_EQ(inFolder("game/start.tbk"), "First Steps");
  EXPECT_EQ(inFolder("game/vault.tmk"), "The Sunken Vault");
  EXPECT_FALSE(std::filesystem::exists(home.file("game/README.md")));
}

TEST_F(GameFolder, TheShippedDataNeverOverwritesThePlayersOwnFiles) {
  ship("Config.dat", " 500  1  0 \r\n");
  ship("start.tbk", "First Steps");
  prepare();
  writeFile(home.file("game/Config.dat"), " 900  0  1 \r\n");
  writeFile(home.file("game/mine.tmk"), "the player's board");
  prepare();
  ship("Config.dat", " 250  1  0 \r\n");  // a later release
  prepare();
  EXPECT_EQ(inFolder("game/Config.dat"), " 900  0  1 \r\n");
  EXPECT_EQ(inFolder("game/mine.tmk"), "the player's board");
}

TEST_F(GameFolder, ALaterReleaseUpdatesUnchangedFilesAndAddsNewAndMissingOnes) {
  ship("start.tbk", "First Steps");
  ship("hollow.tbk", "Ruffian Hollow");
  prepare();
  std::filesystem::remove(home.file("game/hollow.tbk"));
  ship("start.tbk", "First Steps, again");
  ship("wood.tbk", "The Whispering Wood");
  prepare();
  EXPECT_EQ(inFolder("game/start.tbk"), "First Steps, again");
  EXPECT_EQ(inFolder("game/hollow.tbk"), "Ruffian Hollow");
  EXPECT_EQ(inFolder("game/wood.tbk"), "The Whispering Wood");
}

}  // namespace
}  // namespace tarn
