// The game folder made from the shipped data, by the rule both the launcher and the browser's
// page follow.
#include "programs/launcher/game_folder.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Runs prepareGameFolder on two temporary folders, one standing for the shipped data and one for
// the player's home, and looks at what the game folder holds afterwards. A test ships files,
// prepares, changes one side or the other and prepares again, which plays a first run followed by
// later releases. The state carried between runs is the game folder itself and its .shipped list,
// whose checksums tell an unchanged copy from a file the player has changed. The vector that comes
// back holds the notes about what could not be read or copied.
class GameFolder : public ::testing::Test {
 protected:
  // Shipping a name a second time replaces its content, which is how the tests make a later
  // release.
  void ship(const std::string& name, const std::string& content) {
    writeFile(data.file(name), content);
  }
  std::string inFolder(const std::string& name) const { return readFile(home.file(name)); }
  // A file of the game folder: its path, its content, and writing it as the player would.
  std::string game(const std::string& name) const { return home.file("game/" + name); }
  std::string folderFile(const std::string& name) const { return readFile(game(name)); }
  void put(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(home.path() / "game");
    writeFile(game(name), content);
  }
  // Returns the notes of the run. The folder is created first, so a test may call this before
  // anything was put there.
  std::vector<std::string> prepare() {
    std::filesystem::create_directories(home.path() / "game");
    return prepareGameFolder(data.path(), home.path() / "game");
  }

  // Google Test builds a new fixture for each test, so no test sees another's folders.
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
  // This run ships nothing new, but it must not record the player's Config.dat as a shipped copy.
  // If it did, the next run would find the file unchanged and replace it with the later release.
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
  // hollow.tbk is still in the list from the first run, yet a missing file has to come back.
  std::filesystem::remove(home.file("game/hollow.tbk"));
  ship("start.tbk", "First Steps, again");
  ship("wood.tbk", "The Whispering Wood");
  prepare();
  EXPECT_EQ(inFolder("game/start.tbk"), "First Steps, again");
  EXPECT_EQ(inFolder("game/hollow.tbk"), "Ruffian Hollow");
  EXPECT_EQ(inFolder("game/wood.tbk"), "The Whispering Wood");
}

// Every write replaces a file by another (a new inode), so a file that keeps its inode was not
// written: a second run with nothing new shipped writes neither the files nor .shipped.
TEST_F(GameFolder, ARunWithNothingToDoWritesNothing) {
  ship("Config.dat", " 500  1  0 \r\n");
  ship("start.tbk", "First Steps");
  prepare();
  // A lambda that returns a value cannot use ASSERT, so a failed stat is only reported and yields
  // the zeroed inode.
  const auto inodeOf = [this](const std::string& name) {
    struct stat status {};
    EXPECT_EQ(stat(game(name).c_str(), &status), 0) << name;
    return status.st_ino;
  };
  const std::vector<std::string> names = {".shipped", "Config.dat", "start.tbk"};
  std::vector<ino_t> before;
  for (const std::string& name : names) before.push_back(inodeOf(name));
  EXPECT_EQ(prepare(), std::vector<std::string>{});
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(inodeOf(names[i]), before[i]) << names[i];
  ship("start.tbk", "First Steps, again");
  prepare();
  EXPECT_NE(inodeOf(".shipped"), before[0]) << "a run that copies a file records it";
}

TEST_F(GameFolder, ShippedListsTheChecksumOfEveryCopyAsCksumPrintsIt) {
  ship("empty.tbk", "");
  ship("a.tmk", "a");
  ship("digits.dat", "123456789");
  prepare();
  // Each line is the name, a slash, the CRC and the length in bytes, sorted by name. An empty file
  // has a line too.
  EXPECT_EQ(folderFile(".shipped"),
            "Tarnwick shipped files 2\n"
            "a.tmk/1220704766 1\n"
            "digits.dat/930766865 9\n"
            "empty.tbk/4294967295 0\n");
}

TEST_F(GameFolder, NamesWithTabsAndNewlinesAreUpdatedAndKeptLikeAnyOther) {
  // The list ends a name with a slash, the one printable character a file name cannot hold, so
  // tabs and newlines in it do no harm. The first two rounds show that the name is found again in
  // the list, the third that a changed file under it is still kept.
  for (const std::string name : {"tab\there.tbk", "new\nline.tbk", "both\t\n.tmk"}) {
    SCOPED_TRACE(name);
    ship(name, "first");
    prepare();
    ship(name, "second");
    prepare();
    EXPECT_EQ(folderFile(name), "second");
    put(name, "the player's");
    ship(name, "third");
    prepare();
    EXPECT_EQ(folderFile(name), "the player's");
  }
}

// .shipped as the shell launcher (cksum) and the browser's page (FNV-1a) wrote it, and none at
// all after a first run cut short before writing it.
TEST_F(GameFolder, AnEarlierShippedListStillTellsThePlayersFilesFromTheShippedOnes) {
  struct Case {
    const char* writer;
    std::string list;
  };
  // Both lists record start.tbk as "First Steps" and Config.dat as "a", in either checksum. The
  // Config.dat in the folder matches neither, so it counts as the player's.
  for (const Case& c : {Case{"shell", "start.tbk\t2370233017 11\nConfig.dat\t1220704766 1\n"},
                        Case{"page", "start.tbk\tb3aa4bc4f240b5e6\nConfig.dat\taf63dc4c8601ec8c\n"},
                        Case{"a first run cut short", ""}}) {
    SCOPED_TRACE(c.writer);
    fs::remove(game(".shipped"));
    if (!c.list.empty()) put(".shipped", c.list);
    put("start.tbk", "First Steps");  // as shipped then
    put("Config.dat", "the player's");
    // With no list at all, this run can only compare contents: start.tbk equals the shipped file
    // and is taken for a copy, while Config.dat differs and is kept. The next release then updates
    // just the first.
    ship("start.tbk", "First Steps");
    ship("Config.dat", "a");
    prepare();
    ship("start.tbk", "First Steps, again");
    ship("Config.dat", "b");
    prepare();
    EXPECT_EQ(folderFile("start.tbk"), "First Steps, again");
    EXPECT_EQ(folderFile("Config.dat"), "the player's");
  }
}

TEST_F(GameFolder, ABrokenShippedListIsNamedAndEveryFileThereIsKept) {
  put("start.tbk", "First Steps");
  ship("start.tbk", "First Steps, again");
  ship("wood.tbk", "The Whispering Wood");
  // One list lacks its last newline, one has a name without a checksum, and one has another number
  // in its heading. The first holds the right checksum for start.tbk, so a reader that let the cut
  // pass would update the file and fail here.
  for (const std::string list :
       {"Tarnwick shipped files 2\nstart.tbk/2370233017 11",
        "Tarnwick shipped files 2\nstart.tbk\n", "Tarnwick shipped files 9\n"}) {
    SCOPED_TRACE(list);
    put(".shipped", list);
    const std::vector<std::string> notes = prepare();
    ASSERT_EQ(notes.size(), 1u);
    // rfind from position 0 tests for a prefix, which leaves the reason in the brackets open.
    EXPECT_EQ(notes[0].rfind(game(".shipped") + " cannot be read (", 0), 0u) << notes[0];
    EXPECT_EQ(folderFile("start.tbk"), "First Steps");
    // Keeping the files there does not stop a missing one from being added.
    EXPECT_EQ(folderFile("wood.tbk"), "The Whispering Wood");
  }
}

// A link under a shipped file's name, or a scratch file's, is replaced; where it leads is never
// written.
TEST_F(GameFolder, ALinkUnderAShippedNameIsReplacedNeverWrittenThrough) {
  test::TempDir outside;
  // The same text as the shipped file, so that through the link start.tbk looks like an unchanged
  // copy and the update goes ahead. Writing through the link would then change this file.
  writeFile(outside.file("precious"), "First Steps");
  ship("start.tbk", "First Steps");
  prepare();
  fs::remove(game("start.tbk"));
  fs::create_symlink(outside.file("precious"), game("start.tbk"));
  // Following this link finds no file, and opening it for writing would create one outside the
  // folder.
  fs::create_symlink(outside.file("created"), game("vault.tmk"));  // leads nowhere
  fs::create_symlink(outside.file("list"), game(".shipped.new"));
  ship("start.tbk", "First Steps, again");
  ship("vault.tmk", "The Sunken Vault");
  prepare();
  EXPECT_FALSE(fs::is_symlink(game("start.tbk")));
  EXPECT_EQ(folderFile("start.tbk"), "First Steps, again");
  EXPECT_EQ(folderFile("vault.tmk"), "The Sunken Vault");
  EXPECT_EQ(readFile(outside.file("precious")), "First Steps");
  EXPECT_FALSE(fs::exists(outside.file("created")));
  EXPECT_FALSE(fs::exists(outside.file("list")));
}

TEST_F(GameFolder, TheScratchFilesOfAKilledRunAreRemovedAndNoOthers) {
  ship("start.tbk", "First Steps");
  // The number in the name is a process id. This one is far above what Linux gives out, so its run
  // counts as dead.
  const std::string abandoned = ".tarnwick-play-999999999-0123456789abcdef.tmp";
  // The parent of the test is a process that is alive, so its scratch file must stay.
  const std::string running =
      ".tarnwick-play-" + std::to_string(getppid()) + "-0123456789abcdef.tmp";
  put(abandoned, "First St");
  put(running, "First Steps, hal");
  prepare();
  EXPECT_FALSE(fs::exists(game(abandoned)));
  EXPECT_TRUE(fs::exists(game(running)));
  EXPECT_EQ(folderFile("start.tbk"), "First Steps");
}

// What a name can lead to besides a file. Each must be passed over at once, never read, and the
// note says why.
struct FileKind {
  const char* what;
  void (*make)(const std::string& path);
  // The words that follow the path in the note.
  const char* refusal;
};
// Opening a FIFO to read waits for a writer, and /dev/zero never ends, so a run that read either
// would hang here instead of failing an expectation.
const FileKind hostileKinds[] = {
    {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
     "is a pipe, not a file"},
    {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     "is a device, not a file"},
    {"a folder", [](const std::string& path) { fs::create_directory(path); },
     "is a folder, not a file"},
    {"a link to itself", [](const std::string& path) { fs::create_symlink(path, path); },
     "is a loop of links"},
    {"a sparse file of 8 GB",
     [](const std::string& path) {
       writeFile(path, "");
       // 8 << 30 is 8589934592 bytes, too many for an int, hence the wider type. The file has that
       // length but takes almost no disk space.
       fs::resize_file(path, uintmax_t{8} << 30);
     },
     "is too large"},
};

TEST_F(GameFolder, WhatIsNoFileInTheGameFolderIsKeptAsThePlayersOwn) {
  ship("wood.tbk", "The Whispering Wood");
  for (const FileKind& kind : hostileKinds) {
    for (const std::string name : {"start.tbk", ".shipped"}) {
      SCOPED_TRACE(std::string(kind.what) + " as " + name);
      // The first text is shipped again in each round, so that start.tbk is an unchanged copy
      // before the odd thing takes its place or the list's.
      ship("start.tbk", "First Steps");
      prepare();
      // Its return shows that the run went on past the odd name.
      fs::remove(game("wood.tbk"));
      fs::remove(game(name));
      kind.make(game(name));
      // symlink_status looks at the link itself, so a link replaced by a file would show.
      const fs::file_type before = fs::symlink_status(game(name)).type();
      ship("start.tbk", "First Steps, again");
      const std::vector<std::string> notes = prepare();
      EXPECT_EQ(folderFile("wood.tbk"), "The Whispering Wood");
      if (name == ".shipped") {
        ASSERT_FALSE(notes.empty());  // and a folder cannot be replaced by the new list either
        EXPECT_EQ(notes[0], game(".shipped") + " " + kind.refusal +
                                "; the game folder's files are kept as they are");
        // start.tbk still holds the earlier shipped text, but without a readable list that cannot
        // be told, so it is not updated.
        EXPECT_EQ(folderFile("start.tbk"), "First Steps");
      } else {
        // Under a board's name the odd thing is the player's own choice, and no note is made.
        EXPECT_EQ(notes, std::vector<std::string>{});
        EXPECT_EQ(fs::symlink_status(game(name)).type(), before);
      }
      fs::remove_all(game(name));
    }
  }
}

TEST_F(GameFolder, WhatIsNoFileInTheShippedDataIsNamedAndNotCopied) {
  ship("start.tbk", "First Steps");
  for (const FileKind& kind : hostileKinds) {
    SCOPED_TRACE(kind.what);
    kind.make(data.file("odd.tbk"));
    const std::vector<std::string> notes = prepare();
    EXPECT_EQ(folderFile("start.tbk"), "First Steps");
    // Asks about the name itself, so even a link that leads nowhere would count as copied.
    EXPECT_FALSE(fs::exists(fs::symlink_status(game("odd.tbk"))));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], data.file("odd.tbk") + " " + kind.refusal + "; it is not copied");
    // Frees the name for the next kind, and keeps each run at exactly one note.
    fs::remove_all(data.file("odd.tbk"));
  }
}

}  // namespace
}  // namespace tarn
