/*
 * Brings a folder of game files in line with the shipped data by weighing three checksums for a
 * file: the shipped one, the one in place and the one remembered from the last copy. The manifest
 * is read before the loop, each shipped file is settled against it, and a new manifest is written
 * at the end. A name that is no longer shipped thus drops out of the manifest, while its file
 * stays in the folder.
 */
#include "game_folder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "world/file_reading.h"
#include "world/file_writing.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

using Manifest = std::map<std::string, std::string>;  // file name -> checksum
const std::string manifestName = ".shipped";

bool isShippedFile(const fs::directory_entry& entry) {
  const std::string extension = entry.path().extension().string();
  return entry.is_regular_file() &&
         (extension == ".dat" || extension == ".tbk" || extension == ".tmk");
}

// 64-bit FNV-1a, the same on every build, unlike std::hash.
std::optional<std::string> checksumOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  uint64_t hash = 0xcbf29ce484222325;
  for (std::istreambuf_iterator<char> it(file), end; it != end; ++it) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and change
    // the high bits of the hash.
    hash = (hash ^ static_cast<unsigned char>(*it)) * 0x100000001b3;
  }
  std::ostringstream text;
  text << std::hex << hash;
  return text.str();
}

Manifest readManifest(const fs::path& path) {
  Manifest manifest;
  std::ifstream file(path);
  std::string name;
  std::string checksum;
  while (std::getline(file, name, '\t') && std::getline(file, checksum)) manifest[name] = checksum;
  return manifest;
}

// Written whole beside its place first, so that an interrupted copy never leaves half a file.
void replaceFile(const fs::path& target, const std::string& content) {
  writeFileAtomically(target.string(), content);
}

void installShipped(const fs::path& shipped, const fs::path& target) {
  if (const auto content = readRegularFile(shipped.string(), largestBoardFile)) {
    replaceFile(target, *content);
  }
}

void writeManifest(const fs::path& path, const Manifest& manifest) {
  std::string content;
  for (const auto& [name, checksum] : manifest) content += name + '\t' + checksum + '\n';
  replaceFile(path, content);
}

// The checksum to remember for the file: the shipped one once it is in place, or the one
// remembered before while the player's own version stays.
std::string settleFile(const fs::path& shipped, const fs::path& target,
                       const std::string& recorded) {
  const std::string current = checksumOf(shipped).value_or("");
  if (!fs::exists(target)) {
    installShipped(shipped, target);
    return current;
  }
  // With nothing remembered, an existing file counts as the player's, even if its bytes equal the
  // shipped ones. With A remembered and C in place, A is returned again, so updates resume if the
  // file ever goes back to A.
  if (recorded.empty() || checksumOf(target) != recorded) return recorded;
  // The target is as last copied here: with A remembered and B shipped it is replaced and B
  // returned, with A shipped nothing is written.
  if (current != recorded) installShipped(shipped, target);
  return current;
}

}  // namespace

void prepareGameFolder(const fs::path& shipped, const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const Manifest recorded = readManifest(folder / manifestName);
  Manifest manifest;
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped, ignored)) {
    if (!isShippedFile(entry)) continue;
    const std::string name = entry.path().filename().string();
    const auto before = recorded.find(name);
    const std::string checksum =
        settleFile(entry.path(), folder / name, before == recorded.end() ? "" : before->second);
    // A file without a checksum stays out of the manifest, so the next run again finds nothing
    // remembered for it.
    if (!checksum.empty()) manifest[name] = checksum;
  }
  writeManifest(folder / manifestName, manifest);
}

}  // namespace tarn
