// The number and text formats shared by every text file the programs read and write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

// " 100 ", "-1 ": a blank or minus, the digits, one trailing blank.
std::string numberText(long value);
// " 1.71 ": the shortest form of at most seven significant digits.
std::string realText(float value);

// Builds a file's content: each write operation ends its line with CR LF.
class ValueWriter {
 public:
  void writeNumbers(std::initializer_list<long> values);
  void writeNumber(long value) { writeNumbers({value}); }
  void writeReal(float value);
  void writeText(std::string_view text);
  const std::string& content() const { return content_; }

 private:
  std::string content_;
};

// Reads values from a whole file held in memory. Every read returns false at the end of the
// data (or on a value that cannot be converted) and leaves its target as it was.
class ValueReader {
 public:
  explicit ValueReader(std::string data) : data_(std::move(data)) {}

  bool readNumber(int16_t& value);
  bool readReal(float& value);
  // A text value with the quote rules: quoted text runs to the next quote, other text to the
  // next comma or line end.
  bool readText(std::string& value);
  // Everything up to the line end, unchanged.
  bool readWholeLine(std::string& value);
  // Board files: the whole line without leading blanks and tabs and without trailing spaces.
  bool readBoardText(std::string& value);

  bool atEnd() const { return pos_ >= data_.size(); }

 private:
  bool readNumberToken(std::string& token);
  void skipBlanks();
  bool atLineEnd() const;
  void takeLineEnd();
  void takeSeparator();

  std::string data_;
  size_t pos_ = 0;
};

}  // namespace tarn
