/*
 * Turns cells of a screen page into strings, one per row, so that a page can be compared with
 * literals. Characters go through rowText, which dumpRows calls for each row and dumpPage joins
 * with newlines. Colours go through dumpField, which applies a function to each cell of a row.
 * Rows and columns count from 1, while the returned vectors and strings count from 0.
 */
#include "page_dump.h"

#include "screen/cp437.h"

namespace tarn {

namespace {

// Gives '0' to '9', then letters, so 15 becomes 'f' and 31 becomes 'v'. Callers mask the value
// first, which keeps it in range.
char digit32(int value) {
  return static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
}

template <typename Field>
std::vector<std::string> dumpField(const PagedScreen& screen, int page, int first, int last,
                                   Field field) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string text;
    for (int column = 1; column <= screenColumns; ++column) {
      text += field(screen.page(page)[row][column]);
    }
    rows.push_back(text);
  }
  return rows;
}

}  // namespace

// Both column bounds are included. The result can hold more bytes than columns, as a character may
// take several bytes in UTF-8.
std::string rowText(const PagedScreen& screen, int page, int row, int firstColumn, int lastColumn) {
  std::string text;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    appendUtf8(text, cp437ToUnicode(screen.page(page)[row][column].character));
  }
  return text;
}

std::vector<std::string> dumpRows(const PagedScreen& screen, int page, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(rowText(screen, page, row));
  return rows;
}

std::string dumpPage(const PagedScreen& screen, int page) {
  std::string text;
  for (const std::string& row : dumpRows(screen, page)) text += row + "\n";
  return text;
}

std::vector<std::string> dumpForegrounds(const PagedScreen& screen, int page, int first, int last) {
  return dumpField(screen, page, first, last,
                   [](const ScreenCell& cell) { return digit32(cell.foreground & 31); });
}

std::vector<std::string> dumpBackgrounds(const PagedScreen& screen, int page, int first, int last) {
  return dumpField(screen, page, first, last,
                   [](const ScreenCell& cell) { return digit32(cell.background & 15); });
}

}  // namespace tarn
