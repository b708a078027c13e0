#include "front_end.h"

#include <cstdio>

namespace tarn {

// Placeholder until the terminal front end is built.
std::unique_ptr<PagedScreen> openFrontEnd() {
  std::fprintf(stderr, "tarnwick: no front end is built yet\n");
  return nullptr;
}

}  // namespace tarn
