// Helpers shared by the tests: temporary folders, files, and small boards written inline.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/board.h"

namespace tarn::test {

// A fresh folder, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Makes the test's current folder a fresh temporary one, and restores the old one after.
class InTempDir {
 public:
  InTempDir();
  ~InTempDir();
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

// Environment variables set or unset for a test, given their old values back when it ends.
class EnvironmentChange {
 public:
  EnvironmentChange() = default;
  ~EnvironmentChange();
  EnvironmentChange(const EnvironmentChange&) = delete;
  EnvironmentChange& operator=(const EnvironmentChange&) = delete;
  void set(const char* name, const std::string& value);
  void unset(const char* name);

 private:
  void save(const char* name);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);

// A board file written inline, independently of the program's own writer. Cells not listed are
// Space in colour 0 on 0.
struct BoardPlan {
  struct CellAt {
    int x, y, kind, foreground = 0, background = 0;
  };
  struct CreatureAt {
    int kind, x, y, foreground = 0, background = 0, reserved1 = 0, reserved2 = 0;
  };
  struct ItemAt {
    int kind, x, y, foreground = 0, background = 0;
  };
  struct ObjectAt {
    std::string name;
    int x, y, foreground = 15, background = 0, glyph = 1;
    std::vector<std::string> lines;
  };
  std::string title = "Test Board";
  int startX = 1, startY = 1;
  int health = 100, maxHealth = 100, ammo = 0, score = 0;
  std::vector<int> keys = {0, 0, 0, 0, 0};
  std::vector<CellAt> cells;
  std::vector<CreatureAt> creatures;
  std::vector<ItemAt> items;
  std::vector<ObjectAt> objects;

  std::string text() const;
  // Writes text() to the path and returns the path.
  std::string writeTo(const std::string& path) const;
};

// Joins lines with CR LF after each, as the programs write their files.
std::string crlfLines(const std::vector<std::string>& lines);

}  // namespace tarn::test
