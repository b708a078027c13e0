#include "editing_steps.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "editor_status.h"
#include "world/board_file.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// The file a save would write now, the board itself left as it is (a save cuts its creatures).
std::string savedFormOf(const Board& board) {
  auto copy = std::make_unique<Board>(board);
  return boardFileText(*copy);
}

using StepTaker = std::optional<std::string_view> (*)(UndoHistory&, Board&);

// The step may change the title as well as the board. An open stroke is a step of its own first.
void takeStep(EditorState& editor, StepTaker take, std::string_view done, std::string_view none) {
  closeStep(editor, strokeStep);
  const auto what = take(editor.history, editor.board);
  if (!what) {
    editor.note = none;
    return;
  }
  editor.note = std::string(done) + ": " + std::string(*what);
  redrawFrameAndBoard(editor);
}

// unsaved.tmk, then unsaved-2.tmk, unsaved-3.tmk, ...
constexpr int recoveryNamesTried = 99;

std::string recoveryName(int n) {
  if (n == 1) return recoveryFileName;
  const std::string stem = recoveryFileName.substr(0, recoveryFileName.size() - 4);
  return stem + "-" + std::to_string(n) + recoveryFileName.substr(recoveryFileName.size() - 4);
}

// The whole board goes to a scratch name of this process first (".unsaved-<pid>.tmp"); a link
// to it under the recovery name then either makes that name, whole at once, or fails because
// something stands there already: a designer's own board, an older recovery file, a link.
std::string scratchName() {
  return ".unsaved-" + std::to_string(getpid()) + ".tmp";
}

// The scratch file of an editor that was killed while it kept its changes.
void removeAbandonedScratch(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(".unsaved-") || !name.ends_with(".tmp")) continue;
    const std::string digits = name.substr(9, name.size() - 13);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t owner = static_cast<pid_t>(std::stol(digits));
    std::error_code ignored;
    if (owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ignored);
  }
}

enum class Kept { Yes, NameTaken, Failed };

Kept linkAsNew(const std::string& scratch, const std::string& path) {
  if (link(scratch.c_str(), path.c_str()) == 0) return Kept::Yes;
  if (errno == EEXIST) return Kept::NameTaken;
  // A file system without hard links (the browser's): the name is taken alone by creating it,
  // and the whole file renamed over that.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Kept::NameTaken : Kept::Failed;
  close(fd);
  return std::rename(scratch.c_str(), path.c_str()) == 0 ? Kept::Yes : Kept::Failed;
}

}  // namespace

void closeStep(EditorState& editor, std::string_view what) {
  recordStep(editor.history, editor.board, what);
}

void keepStep(EditorState& editor, std::string_view what) {
  if (!editor.drawMode) closeStep(editor, what);
}

void startAfresh(EditorState& editor) {
  startHistory(editor.history, editor.board);
  noteSaved(editor);
}

void noteSaved(EditorState& editor) {
  editor.savedText = savedFormOf(editor.board);
}

void undoCommand(EditorState& editor) {
  takeStep(editor, undoStep, "Undone", "Nothing to undo");
}

void redoCommand(EditorState& editor) {
  takeStep(editor, redoStep, "Redone", "Nothing to redo");
}

// Before the room is named there is no board to keep; a board undone back to its file is that
// file, and an older recovery file stays as it is.
bool hasUnsavedChanges(const EditorState& editor) {
  return editor.history.started && savedFormOf(editor.board) != editor.savedText;
}

// The first recovery name that is free gets the whole board, so nothing else is ever replaced.
std::string keepUnsavedChanges(EditorState& editor) {
  closeStep(editor, strokeStep);
  if (!hasUnsavedChanges(editor)) return "";
  const fs::path& folder = editor.files.folder;
  removeAbandonedScratch(folder);
  const std::string scratch = (folder / scratchName()).string();
  Kept kept = saveBoard(editor.board, scratch) ? Kept::NameTaken : Kept::Failed;
  int n = 0;
  while (kept == Kept::NameTaken && n < recoveryNamesTried) {
    kept = linkAsNew(scratch, (folder / recoveryName(++n)).string());
  }
  unlink(scratch.c_str());
  if (kept == Kept::Yes) {
    noteSaved(editor);  // kept once: an open that follows has nothing more to keep
    return "Unsaved changes kept in " + recoveryName(n);
  }
  if (kept == Kept::NameTaken) {
    return "Unsaved changes could not be kept: " + recoveryName(n) +
           " and every name before it are taken";
  }
  return "Unsaved changes could not be kept in " + recoveryName(std::max(n, 1));
}

}  // namespace tarn
