/*
 * Formats numbers and texts as CR LF lines and parses them back from a file or from memory. Reads
 * see the data through peek(), which calls refill() once the block is used up, so a value may span
 * blocks. takeUntil() collects a field, then the read takes the separator or line end behind it,
 * which leaves the next read at the next field.
 */
#include "text_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tarn {

namespace {

bool isBlank(int c) {
  return c == ' ' || c == '\t';
}
bool isLineEndChar(int c) {
  return c == '\r' || c == '\n';
}

void trimTrailingSpaces(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Parses a whole token as a number; an empty token is 0.
bool parseNumber(const std::string& token, double& value) {
  if (token.empty()) {
    value = 0;
    return true;
  }
  char* end = nullptr;
  const double parsed = std::strtod(token.c_str(), &end);
  // The end check rejects "12x"; the finite check rejects "inf", "nan" and an overflowing "1e999".
  if (end != token.c_str() + token.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// A 16-bit number, rounded; anything else does not convert.
bool convertNumber(const std::string& token, int16_t& value) {
  double parsed = 0;
  if (!parseNumber(token, parsed)) return false;
  const double rounded = std::round(parsed);
  // The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
  // fails.
  if (rounded < std::numeric_limits<int16_t>::min() ||
      rounded > std::numeric_limits<int16_t>::max()) {
    return false;
  }
  value = static_cast<int16_t>(rounded);
  return true;
}

}  // namespace

std::string numberText(long value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string realText(float value) {
  char buffer[32];
  // 1.71 is tried as "2" and "1.7" before "1.71" reads back as the same float and ends the loop.
  for (int precision = 1; precision <= 7; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  if (!text.empty() && text[0] == '-') return text + " ";
  return " " + text + " ";
}

void ValueWriter::writeNumbers(std::initializer_list<long> values) {
  for (long value : values) content_ += numberText(value);
  content_ += "\r\n";
}

void ValueWriter::writeReal(float value) {
  content_ += realText(value) + "\r\n";
}

void ValueWriter::writeText(std::string_view text) {
  content_ += text;
  content_ += "\r\n";
}

// buffer_ is declared before filled_, so its size is taken after the move. left_ stays 0, so
// refill() ends the data without a file read.
ValueReader::ValueReader(std::string text) : buffer_(std::move(text)), filled_(buffer_.size()) {}

ValueReader::ValueReader(ReadableFile file, off_t largest, size_t blockSize)
    : file_(std::move(file)), left_(largest) {
  if (file_.isOpen()) buffer_.resize(std::max<size_t>(blockSize, 1));
}

ValueReader::~ValueReader() = default;

ValueReader ValueReader::fromFile(const std::string& path, off_t largest, FileRefusal* refusal,
                                  size_t blockSize) {
  return ValueReader(openRegularFile(path, largest, refusal), largest, blockSize);
}

int ValueReader::refill() {
  next_ = 0;
  filled_ = 0;
  // A file that grows while it is read ends at its limit all the same.
  const size_t wanted = static_cast<size_t>(std::min<off_t>(left_, buffer_.size()));
  // With a limit of 100 and blocks of 64, full reads ask for 64 bytes, then 36, then none.
  const ssize_t got = wanted > 0 ? file_.read(buffer_.data(), wanted) : 0;
  if (got <= 0) {
    // The end of the file, or a file that cannot be read further (a failing disk): the values
    // after it are missing, as at the end of a short file.
    file_.close();
    return -1;
  }
  left_ -= got;
  filled_ = static_cast<size_t>(got);
  return static_cast<unsigned char>(buffer_[0]);
}

template <typename Stop>
bool ValueReader::takeUntil(Stop stop, std::string& value, int* lastDropped) {
  value.clear();
  if (lastDropped) *lastDropped = -1;
  bool whole = true;
  for (int c = peek(); c >= 0 && !stop(static_cast<char>(c)); c = peek()) {
    size_t end = next_;
    while (end < filled_ && !stop(buffer_[end])) ++end;
    const size_t run = end - next_;
    // A first run of 300 characters finds room for 256, so 44 are passed over. The run is copied
    // before the next peek(), which may overwrite the block.
    const size_t room = maxValueLength - value.size();
    value.append(buffer_, next_, std::min(run, room));
    whole = whole && run <= room;
    // Searches this run's dropped part from its end; if it holds only spaces, the character found
    // in an earlier block stands.
    for (size_t i = end; lastDropped && i > next_ + std::min(run, room); --i) {
      if (buffer_[i - 1] != ' ') {
        *lastDropped = static_cast<unsigned char>(buffer_[i - 1]);
        break;
      }
    }
    next_ = end;
  }
  return whole;
}

void ValueReader::skipBlanks() {
  while (isBlank(peek())) take();
}

void ValueReader::takeLineEnd() {
  const int c = peek();
  if (c == '\r') {
    // peek() refills in between, so a CR LF split over two blocks still counts as one end.
    take();
    if (peek() == '\n') take();
  } else if (c == '\n') {
    take();  // hand-made files may end their lines with LF alone
  }
}

void ValueReader::takeSeparator() {
  // At most one separator is taken: in "5,,7" the second read gets an empty token, which
  // readNumber() turns into 0.
  skipBlanks();
  if (peek() == ',') {
    take();
  } else {
    takeLineEnd();
  }
}

bool ValueReader::readNumberToken(std::string& token) {
  skipBlanks();
  if (atEnd()) return false;
  const bool whole =
      takeUntil([](char c) { return isBlank(c) || c == ',' || isLineEndChar(c); }, token);
  takeSeparator();
  return whole;
}

bool ValueReader::readNumber(int16_t& value) {
  std::string token;
  return readNumberToken(token) && convertNumber(token, value);
}

bool ValueReader::readGivenNumber(int16_t& value) {
  std::string token;
  return readNumberToken(token) && !token.empty() && convertNumber(token, value);
}

bool ValueReader::readReal(float& value) {
  std::string token;
  double parsed = 0;
  if (!readNumberToken(token) || !parseNumber(token, parsed)) return false;
  // 1e39 is finite as a double but beyond float, and casting it would be undefined.
  if (std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool ValueReader::readText(std::string& value) {
  skipBlanks();
  if (atEnd()) return false;
  if (peek() == '"') {
    take();
    // Commas and line ends inside the quotes belong to the value; without a closing quote it runs
    // to the end of the data.
    takeUntil([](char c) { return c == '"'; }, value);
    if (peek() == '"') take();
    skipBlanks();
  } else {
    takeUntil([](char c) { return c == ',' || isLineEndChar(c); }, value);
    trimTrailingSpaces(value);
  }
  if (peek() == ',') {
    take();
  } else {
    takeLineEnd();
  }
  return true;
}

bool ValueReader::readWholeLine(std::string& value) {
  if (atEnd()) return false;
  takeUntil(isLineEndChar, value);
  takeLineEnd();
  return true;
}

bool ValueReader::readBoardText(std::string& value) {
  // Tested before the blanks are skipped, so a last line of blanks alone still reads as an empty
  // line.
  if (atEnd()) return false;
  skipBlanks();
  takeUntil(isLineEndChar, value);
  trimTrailingSpaces(value);
  takeLineEnd();
  return true;
}

bool ValueReader::readScriptLine(std::string& value) {
  if (atEnd()) return false;
  skipBlanks();
  int lastDropped = -1;
  takeUntil(isLineEndChar, value, &lastDropped);
  if (lastDropped >= 0) {
    value += cutMark;
    value += static_cast<char>(lastDropped);
  } else {
    trimTrailingSpaces(value);
  }
  takeLineEnd();
  return true;
}

std::string titleCut(std::string_view title, size_t length) {
  while (!title.empty() && isBlank(title.front())) title.remove_prefix(1);
  // Cut between the two trims: "  ab cd" at length 3 becomes "ab " and then "ab".
  title = title.substr(0, length);
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  return std::string(title);
}

std::string scriptLineToWrite(std::string_view line) {
  std::string text;
  for (char c : line) {
    // A cut line's 258 characters lose the mark and are written as 257; read again, the 257th is
    // past the limit, so the same cut line comes back.
    if (!isLineEndChar(c)) text += c;
  }
  return text;
}

}  // namespace tarn
