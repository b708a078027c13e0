// Every file the programs write is written here, whole or not at all: into a scratch file of a
// random name made anew in the same folder, flushed to the disk, then renamed over the file's
// name. Scratch files and folders of every program share one name form and one cleaner.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// Whose file a name is, which decides what a link under it means.
enum class WrittenFile {
  // One the programs write on their own (Config.dat, temp.dat, the recovery file, the kept
  // game, recordings, the launcher's copies): a link planted under the name is replaced, never
  // followed, and so is one planted under a scratch name, which is never opened.
  Own,
  // One the designer named (a board saved under a typed name): a link is followed to the file
  // it leads to, which is replaced in its own folder, so that the link stays. A link that leads
  // nowhere, or to what is no regular file, is refused.
  Chosen,
};

// Why a file was not written (empty once it is), and which kind of reason that is.
struct WriteRefusal {
  enum class Reason { None, ReadOnly, CannotWrite };
  // "the file is read-only", or the system's reason ("No space left on device").
  std::string why;
  Reason reason = Reason::None;
};

// Writes content as the file at path. The file is replaced only once the whole content is on
// the disk, so a failure (a full disk, a folder that cannot be written, a program killed half
// way) leaves the previous file as it was. A file that is replaced keeps its mode, and its
// owner and group where the user may give them; a new one gets the mode the umask leaves. A
// file the user could not write, or one without any write permission (which even the superuser
// takes as read-only), is refused and left whole. Returns false on failure. Scratch files of
// programs that were killed are removed by the next write in their folder.
bool writeFileAtomically(const std::string& path, std::string_view content,
                         WrittenFile whose = WrittenFile::Own, WriteRefusal* refusal = nullptr);

// A new empty folder of a scratch name in `folder`, for a tree that is renamed into place once
// it is complete; its path, or empty (with the reason) when it cannot be made. The mode is the
// one the umask leaves, as for any new folder. Left behind by a program that was killed, it is
// removed by the next write or folder made in `folder`.
std::string makeScratchFolder(const std::string& folder, WriteRefusal* refusal = nullptr);

// Removes what programs that have ended left under scratch names in the folder: the scratch
// files and folders of this form, and those of the launcher's earlier form.
void removeAbandonedScratchFiles(const std::string& folder);

// Content on the disk under a scratch name of the one form, for a file that must not replace
// anything (given a name only where none stands) or that lives only while its program runs (a
// board copy the game is to open: `ending` ".tbk"). Removed when it goes out of scope, and by
// the cleaner once a program killed meanwhile has ended.
class ScratchFile {
 public:
  ScratchFile(const std::string& folder, std::string_view content,
              std::string_view ending = ".tmp");
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // False when it could not be written whole.
  bool written() const { return written_; }
  const std::string& path() const { return path_; }

  // Gives the content the name `path` only where nothing stands under it, a link that leads
  // nowhere included. Once named, it is the file's content, and the scratch is used up.
  enum class Naming { Named, NameTaken, Failed };
  Naming nameAsNew(const std::string& path);

 private:
  std::string path_;
  bool written_ = false;
};

}  // namespace tarn
