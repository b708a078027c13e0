// The order of a write's steps on the disk: the scratch file's content is flushed before the
// rename puts it under the name (else a crash just after the rename can leave an empty file
// there), and the folder after, so that the rename itself lasts. The system's fsync and rename
// are wrapped here to note each call.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "world/board_file.h"
#include "world/file_writing.h"

namespace {

std::vector<std::string> calls;

std::string pathOf(int fd) {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  calls.push_back("fsync " + pathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real =
      reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  calls.push_back("rename " + std::string(from) + " " + to);
  return real(from, to);
}

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// The calls with the scratch file's name as "SCRATCH".
std::vector<std::string> callsOfOneWrite(const fs::path& folder) {
  std::vector<std::string> shown;
  std::string scratch;
  for (const std::string& call : calls) {
    if (call.starts_with("rename ")) scratch = call.substr(7, call.find(' ', 7) - 7);
  }
  for (std::string call : calls) {
    if (!scratch.empty() && call.find(scratch) != std::string::npos) {
      call.replace(call.find(scratch), scratch.size(), "SCRATCH");
    }
    const std::string prefix = folder.string();
    for (size_t at; (at = call.find(prefix)) != std::string::npos;)
      call.replace(at, prefix.size(), "FOLDER");
    shown.push_back(call);
  }
  return shown;
}

TEST(WriteOrder, TheContentIsOnTheDiskBeforeTheRenameAndTheFolderAfter) {
  for (const WrittenFile whose : {WrittenFile::Own, WrittenFile::Chosen}) {
    for (const bool replaces : {false, true}) {
      TempDir folder;
      const fs::path real = fs::canonical(folder.path());
      if (replaces) writeFile(folder.file("board.tbk"), "old");
      calls.clear();
      ASSERT_TRUE(writeFileAtomically((real / "board.tbk").string(), "new", whose));
      EXPECT_EQ(callsOfOneWrite(real),
                (std::vector<std::string>{"fsync SCRATCH", "rename SCRATCH FOLDER/board.tbk",
                                          "fsync FOLDER"}));
      EXPECT_EQ(readFile(folder.file("board.tbk")), "new");
    }
  }
}

}  // namespace
}  // namespace tarn::test
