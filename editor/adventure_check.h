// The check of a whole adventure, as a designer runs it before sharing a folder of boards.
#pragma once

#include <string>
#include <vector>

#include "adventure_map.h"

namespace tarn {

struct AdventureCheck {
  // One line a problem, "file: place: reason", in route order: a folder without start.tbk, each
  // board's own problems (its scripts, keys and doors), boards the route never reaches, and a
  // route on which no board ends the adventure.
  std::vector<std::string> problems;
  // How many boards were checked, and where the adventure ends or how many problems there are.
  std::string summary;
};

AdventureCheck checkAdventure(const std::vector<MapBoard>& boards);

}  // namespace tarn
