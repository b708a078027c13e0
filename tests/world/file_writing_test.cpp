// What a write leaves under the file's name besides its content: the old file's mode, owners
// and link kept as the user chose them, the umask's mode for a new file, a read-only file left
// whole, and no scratch file or folder of a program that ended.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "world/file_writing.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so a link is measured itself and not the file it leads to. The mask 07777 drops the
// file type and keeps the permission bits with setuid, setgid and sticky. When lstat fails the
// test is marked failed and the zeroed status gives mode 0.
mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Sorted because a directory iterator promises no order. Names that begin with a dot are listed
// too, so a scratch file left behind makes a comparison fail; subfolders are not entered.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The umask for one test, and the one before it after.
class Umask {
 public:
  // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
  // mask belongs to the whole process, hence the destructor, which puts it back even when an
  // ASSERT leaves the test early.
  explicit Umask(mode_t mask) : before_(umask(mask)) {}
  ~Umask() { umask(before_); }

 private:
  mode_t before_;
};

// For the rules that must hold whichever kind of file is written.
constexpr WrittenFile bothKinds[] = {WrittenFile::Own, WrittenFile::Chosen};

TEST(WriteRules, AReplacedFileKeepsItsModeAndANewOneTakesTheUmasks) {
  const struct {
    mode_t mask;
    std::optional<mode_t> before;  // the file's mode before the write, none for a new one
    // For a new file this is 0666 without the mask's bits, as 0666 under 022 gives 0644. For an
    // old file it equals before, whatever the mask: 0664 stays 0664 even under 077.
    mode_t after;
  } cases[] = {
      {022, std::nullopt, 0644}, {077, std::nullopt, 0600}, {002, std::nullopt, 0664},
      {022, 0600, 0600},         {022, 0640, 0640},         {077, 0664, 0664},
      {022, 0755, 0755},         {000, 0200, 0200},
  };
  for (const WrittenFile whose : bothKinds) {
    for (const auto& c : cases) {
      // Both numbers appear in decimal in a failure message: umask 022 shows as 18 and mode 0640
      // as 416. A new file shows mode 0.
      SCOPED_TRACE("umask " + std::to_string(c.mask) + ", mode " +
                   std::to_string(c.before.value_or(0)));
      TempDir folder;
      const std::string path = folder.file("board.tbk");
      if (c.before) {
        writeFile(path, "old");
        // The mode is set explicitly since the one writeFile leaves depends on the umask the tests
        // were started with; chmod ignores the umask.
        ASSERT_EQ(chmod(path.c_str(), *c.before), 0);
      }
      const Umask mask(c.mask);
      ASSERT_TRUE(writeFileAtomically(path, "new", whose));
      EXPECT_EQ(readFile(path), "new");
      EXPECT_EQ(modeOf(path), c.after);
    }
  }
}

TEST(WriteRules, AFileWithoutWritePermissionIsRefusedAndLeftWhole) {
  for (const WrittenFile whose : bothKinds) {
    // No mode here has a write bit. Replacing a file by rename asks for write permission on the
    // folder only, so the refusal has to come from a look at the file's own mode.
    for (const mode_t mode : {0444, 0400, 0555, 0000}) {
      SCOPED_TRACE("mode " + std::to_string(mode));
      TempDir folder;
      const std::string path = folder.file("board.tbk");
      writeFile(path, "the designer's own");
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
      WriteRefusal refusal;
      EXPECT_FALSE(writeFileAtomically(path, "new", whose, &refusal));
      EXPECT_EQ(refusal.reason, WriteRefusal::Reason::ReadOnly);
      EXPECT_EQ(refusal.why, "the file is read-only");
      // Checked before the chmod below, which changes the mode so that the content can be read
      // back even in the 0000 case.
      EXPECT_EQ(modeOf(path), mode);
      chmod(path.c_str(), 0600);
      EXPECT_EQ(readFile(path), "the designer's own");
      // The file alone in its folder also shows that a refused write leaves no scratch behind.
      EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"board.tbk"});
    }
  }
}

TEST(WriteRules, AChosenLinkIsSavedThroughToItsFileWhichKeepsItsMode) {
  TempDir designs;
  fs::create_directories(designs.path() / "shelf");
  fs::create_directories(designs.path() / "desk");
  const std::string real = designs.file("shelf/real.tbk");
  writeFile(real, "old");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // A chain: a relative link to a link to the file.
  fs::create_symlink("../shelf/real.tbk", designs.file("shelf/alias.tbk"));
  // A relative link is resolved from the folder that holds it, not from the working directory:
  // desk/board.tbk leads to shelf/alias.tbk, and that one to shelf/real.tbk.
  fs::create_symlink("../shelf/alias.tbk", designs.file("desk/board.tbk"));
  // Under this mask a new file would get 0644, so the 0640 found at the end can only be the old
  // file's mode carried over.
  const Umask mask(022);
  ASSERT_TRUE(writeFileAtomically(designs.file("desk/board.tbk"), "new", WrittenFile::Chosen));
  EXPECT_EQ(fs::read_symlink(designs.file("desk/board.tbk")), "../shelf/alias.tbk");
  EXPECT_EQ(fs::read_symlink(designs.file("shelf/alias.tbk")), "../shelf/real.tbk");
  EXPECT_EQ(readFile(real), "new");
  EXPECT_EQ(modeOf(real), 0640);
  // Both folders are listed, as scratch could be left beside the link or beside the real file.
  EXPECT_EQ(namesIn(designs.path() / "desk"), std::vector<std::string>{"board.tbk"});
  EXPECT_EQ(namesIn(designs.path() / "shelf"), (std::vector<std::string>{"alias.tbk", "real.tbk"}));
}

TEST(WriteRules, AProgramsOwnFileReplacesALinkAndNeverTouchesWhereItLeads) {
  TempDir outside;
  TempDir folder;
  const std::string target = outside.file("precious");
  writeFile(target, "precious");
  // Differs from the 0644 that the mask gives a new file, so the mode check below can tell a fresh
  // file from one that took over the target's mode.
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  fs::create_symlink(target, folder.file("Config.dat"));
  const Umask mask(022);
  // No kind is passed, so this also fixes what the default does with a link: it is replaced, not
  // followed.
  ASSERT_TRUE(writeFileAtomically(folder.file("Config.dat"), " 5  0  0 \r\n"));
  EXPECT_FALSE(fs::is_symlink(folder.file("Config.dat")));
  EXPECT_EQ(modeOf(folder.file("Config.dat")), 0644) << "a new file, not the link's target";
  EXPECT_EQ(readFile(target), "precious");
}

TEST(WriteRules, AChosenLinkToNothingOrToNoFileIsRefusedAndKept) {
  TempDir folder;
  // Opening a pipe for writing normally waits for a reader, so a write that opened the link's
  // target before looking at its type would hang here.
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0644), 0);
  const struct {
    std::string leadsTo;
    WriteRefusal::Reason reason;
    std::string why;
  } cases[] = {
      {folder.file("nowhere.tbk"), WriteRefusal::Reason::CannotWrite, "No such file or directory"},
      {folder.file("pipe"), WriteRefusal::Reason::CannotWrite, "it leads to what is no file"},
      {"/dev/null", WriteRefusal::Reason::CannotWrite, "it leads to what is no file"},
      {folder.path().string(), WriteRefusal::Reason::CannotWrite, "it leads to what is no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leadsTo);
    const std::string link = folder.file("board.tbk");
    // Fails if the name exists, so each round must remove its link at the end. That fs::remove
    // deletes the link itself and not what it leads to, which matters for /dev/null and the
    // folder.
    fs::create_symlink(c.leadsTo, link);
    WriteRefusal refusal;
    EXPECT_FALSE(writeFileAtomically(link, "new", WrittenFile::Chosen, &refusal));
    EXPECT_EQ(refusal.reason, c.reason);
    EXPECT_EQ(refusal.why, c.why);
    EXPECT_EQ(fs::read_symlink(link), c.leadsTo);
    // Writing through a dangling link could create the missing file; the refusal must not.
    EXPECT_FALSE(fs::exists(folder.file("nowhere.tbk")));
    EXPECT_TRUE(fs::is_fifo(folder.file("pipe")));
    fs::remove(link);
  }
}

TEST(WriteRules, AChosenLinkToAReadOnlyFileIsRefused) {
  TempDir folder;
  writeFile(folder.file("real.tbk"), "old");
  // The read-only mode is on the target, so the check has to follow the link to find it.
  ASSERT_EQ(chmod(folder.file("real.tbk").c_str(), 0444), 0);
  fs::create_symlink("real.tbk", folder.file("board.tbk"));
  WriteRefusal refusal;
  EXPECT_FALSE(writeFileAtomically(folder.file("board.tbk"), "new", WrittenFile::Chosen, &refusal));
  EXPECT_EQ(refusal.reason, WriteRefusal::Reason::ReadOnly);
  EXPECT_EQ(readFile(folder.file("real.tbk")), "old");
}

// Only the superuser can hand a file to another owner; a user keeps a group they belong to.
TEST(WriteRules, AReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file of another owner";
  TempDir folder;
  const std::string path = folder.file("board.tbk");
  writeFile(path, "old");
  // Any id but 0 would do: the test runs as user 0, so a file that was simply made anew would
  // belong to that user and fail the checks below.
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 0660), 0);
  ASSERT_TRUE(writeFileAtomically(path, "new", WrittenFile::Chosen));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0660u);
}

// The scratch names of a process that ended (999999999 is past any process id), in the form of
// today and in the launcher's earlier one, files and folders alike; a running process's stay,
// and so does every other name.
TEST(WriteRules, OneCleanerRemovesTheScratchOfEveryProgramThatEnded) {
  TempDir folder;
  // The parent process stands for another program that is still running.
  const std::string running = std::to_string(getppid());
  // Names that must survive: both prefixes with a living process's id, one with no number where
  // the id belongs, one whose last part is not hexadecimal, the file being written, and one
  // without the leading dot.
  const std::vector<std::string> kept = {".tarnwick-save-" + running + "-00ff.tmp",
                                         ".tarnwick-play-" + running + "-00ff.tmp",
                                         ".tarnwick-save-x.tmp",
                                         ".tarnwick-save-999999999-xyz.tmp",
                                         "board.tbk",
                                         "tarnwick-save-999999999.tmp"};
  for (const std::string& name : kept) writeFile(folder.file(name), "kept");
  // Names that must go: without and with the hexadecimal part, with either ending, and with the
  // other prefix.
  writeFile(folder.file(".tarnwick-save-999999999.tmp"), "half a board");
  writeFile(folder.file(".tarnwick-save-999999999-0123abcd.tmp"), "half a board");
  writeFile(folder.file(".tarnwick-save-999999999-0123abcd.tbk"), "a board copy to try");
  writeFile(folder.file(".tarnwick-play-999999999-0123abcd.tmp"), "half a board");
  // The folder holds a subfolder with a file in it, so it goes only if its content is removed
  // first.
  fs::create_directories(folder.path() / ".tarnwick-save-999999999-00aa.tmp/boards");
  writeFile(folder.file(".tarnwick-save-999999999-00aa.tmp/boards/start.tbk"), "half a page");
  // A single ordinary write in the folder has to do all the cleaning; nothing else is called for
  // it.
  ASSERT_TRUE(writeFileAtomically(folder.file("board.tbk"), "new"));
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(folder.path()), expected);
}

TEST(WriteRules, AScratchFolderIsNewEmptyAndOfTheUmasksMode) {
  TempDir folder;
  // A folder starts from 0777 rather than a file's 0666, so 027 leaves 0750.
  const Umask mask(027);
  WriteRefusal refusal;
  const std::string made = makeScratchFolder(folder.path().string(), &refusal);
  ASSERT_FALSE(made.empty()) << refusal.why;
  EXPECT_EQ(fs::path(made).parent_path(), folder.path());
  EXPECT_TRUE(fs::path(made).filename().string().starts_with(".tarnwick-save-"));
  EXPECT_TRUE(fs::is_empty(made));
  EXPECT_EQ(modeOf(made), 0750);
  // The missing parent is not created; an empty path reports the failure.
  EXPECT_TRUE(makeScratchFolder(folder.file("missing")).empty());
}

// A file named only where nothing stands: a file, a folder or a link that leads nowhere keeps
// its place; the scratch is gone with the object either way.
TEST(WriteRules, AScratchFileIsNamedOnlyWhereNothingStands) {
  TempDir folder;
  writeFile(folder.file("taken.tmk"), "the designer's");
  fs::create_directory(folder.path() / "folder.tmk");
  fs::create_symlink("nowhere.tmk", folder.path() / "dangling.tmk");
  {
    // Lives only in this block, so the checks after it see the folder once the destructor has run.
    ScratchFile scratch(folder.path().string(), "kept board", ".tbk");
    ASSERT_TRUE(scratch.written());
    const std::string name = fs::path(scratch.path()).filename().string();
    EXPECT_TRUE(name.starts_with(".tarnwick-save-") && name.ends_with(".tbk")) << name;
    EXPECT_EQ(readFile(scratch.path()), "kept board");
    using Naming = ScratchFile::Naming;
    // The dangling link is the subtle case: a test for existence that follows links would call the
    // name free. A refused name leaves the scratch usable, so the same object still gets its name
    // below.
    for (const char* taken : {"taken.tmk", "folder.tmk", "dangling.tmk"}) {
      EXPECT_EQ(scratch.nameAsNew(folder.file(taken)), Naming::NameTaken) << taken;
    }
    EXPECT_EQ(scratch.nameAsNew(folder.file("free.tmk")), Naming::Named);
  }
  EXPECT_EQ(readFile(folder.file("taken.tmk")), "the designer's");
  EXPECT_EQ(fs::read_symlink(folder.path() / "dangling.tmk"), "nowhere.tmk");
  EXPECT_EQ(readFile(folder.file("free.tmk")), "kept board");
  // The named file outlives the object, and no scratch name remains beside it.
  EXPECT_EQ(namesIn(folder.path()),
            (std::vector<std::string>{"dangling.tmk", "folder.tmk", "free.tmk", "taken.tmk"}));
  EXPECT_FALSE(ScratchFile(folder.file("missing"), "x").written());
}

}  // namespace
}  // namespace tarn::test
