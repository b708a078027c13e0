// Pages as text, for tests and tools: characters as UTF-8, colours as one digit per cell.
#pragma once

#include <string>
#include <vector>

#include "screen/paged_screen.h"

namespace tarn {

// Rows first..last of a page, each 80 characters of UTF-8.
std::vector<std::string> dumpRows(const PagedScreen& screen, int page, int first = 1,
                                  int last = screenRows);
std::string dumpPage(const PagedScreen& screen, int page);
// One base-32 digit per cell (0-9, a-v): the foreground, or the background.
std::vector<std::string> dumpForegrounds(const PagedScreen& screen, int page, int first = 1,
                                         int last = screenRows);
std::vector<std::string> dumpBackgrounds(const PagedScreen& screen, int page, int first = 1,
                                         int last = screenRows);
// The text of one row between two columns, as UTF-8.
std::string rowText(const PagedScreen& screen, int page, int row, int firstColumn = 1,
                    int lastColumn = screenColumns);

}  // namespace tarn
