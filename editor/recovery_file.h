// Where the editor keeps a board with unsaved changes: unsaved.tmk in the folder it started in,
// or the first of unsaved-2.tmk, unsaved-3.tmk, ... that it may write. It never replaces what it
// did not write itself: a name is free when nothing stands there, or when it holds a recovery
// file an earlier run wrote and nobody changed since (.unsaved.kept tells); a recovery file of
// this run is never replaced, since it holds another board the designer left.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarn {

constexpr int recoveryNamesTried = 99;

// unsaved.tmk for 1, unsaved-2.tmk for 2, ...
std::string recoveryName(int n);

// The names this run has kept boards under.
struct KeptThisRun {
  std::array<bool, recoveryNamesTried + 1> names{};
};

struct KeptFile {
  bool kept = false;
  std::string name;  // the recovery file's name; the last one tried when none could be written
  bool allTaken = false;
};

// The text goes whole to a scratch name first, then gets its recovery name at once: a file is
// there whole or not at all.
KeptFile keepInRecoveryFile(const std::filesystem::path& folder, std::string_view text,
                            KeptThisRun& run);

}  // namespace tarn
