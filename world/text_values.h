// The number and text formats shared by every text file the programs read and write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_reading.h"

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

// Every value and line read from a text file keeps at most its first 256 characters; the rest is
// passed over without being kept, and a number of more characters does not convert. That is
// more than the editor makes (room names of 255 characters, script lines of 59), so its files
// read back unchanged, and far more than a program shows or runs (titles of 60 characters, 69
// columns of help, text windows of 60); a longer line of a hand-made file then costs no more
// memory, and no more work each time a script runs it, than a short one.
constexpr size_t maxValueLength = 256;

// A script line cut at maxValueLength could read as what the whole line is not: ";touch", blanks
// and, past the cut, more text would be a label. A cut line (one with more than blanks past the
// cut) is kept as its first maxValueLength characters, then cutMark and the whole line's last
// character (its trailing spaces aside). No text read from a file holds a line end, so nothing
// compared whole (a label, a command, the end of a handler) matches a cut line, as nothing would
// match the whole line; and what is read from the end of the line (the amount of "#give") is
// what the whole line has there.
constexpr char cutMark = '\r';
// The text a file is to hold for a script line: a cut line's kept characters and its last one,
// which read back as the same cut line. Line ends are dropped, so that no value can end its line
// early.
std::string scriptLineToWrite(std::string_view line);

// A board's title cut to at most length characters as its file reads back: without the blanks
// that stand at its start or that a cut leaves at its end.
std::string titleCut(std::string_view title, size_t length);

// Reads values one after another from a file, taken in blocks as they are needed, or from text
// held in memory. Every read returns false at the end of the data (or on a value that cannot be
// converted) and leaves its target as it was.
class ValueReader {
 public:
  explicit ValueReader(std::string text);
  // A file that cannot be opened or read, or is refused (see openRegularFile), reads as empty;
  // so does whatever a file holds past `largest` bytes. It is read blockSize bytes at a time.
  static ValueReader fromFile(const std::string& path, off_t largest,
                              FileRefusal* refusal = nullptr, size_t blockSize = 64 * 1024);
  // A file opened already.
  ValueReader(ReadableFile file, off_t largest, size_t blockSize = 64 * 1024);
  ~ValueReader();
  ValueReader(const ValueReader&) = delete;
  ValueReader& operator=(const ValueReader&) = delete;

  bool readNumber(int16_t& value);
  // The same, except that an empty field (a blank line, nothing between two commas) is passed
  // over as a value that is not there, instead of reading as 0.
  bool readGivenNumber(int16_t& value);
  bool readReal(float& value);
  // A text value with the quote rules: quoted text runs to the next quote, other text to the
  // next comma or line end.
  bool readText(std::string& value);
  // Everything up to the line end, unchanged.
  bool readWholeLine(std::string& value);
  // Board files: the whole line without leading blanks and tabs and without trailing spaces.
  bool readBoardText(std::string& value);
  // A script line of a board file: read as a board text, but a line cut at the limit is marked.
  bool readScriptLine(std::string& value);

  bool atEnd() { return peek() < 0; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int peek() { return next_ < filled_ ? static_cast<unsigned char>(buffer_[next_]) : refill(); }
  void take() { ++next_; }
  int refill();
  // Takes bytes up to (not including) the first one for which stop() holds, keeping the first
  // maxValueLength of them in value. Returns false when more were taken than kept; lastDropped,
  // when given, is then the last of those passed over that is not a space (-1 for none).
  template <typename Stop>
  bool takeUntil(Stop stop, std::string& value, int* lastDropped = nullptr);

  bool readNumberToken(std::string& token);
  void skipBlanks();
  void takeLineEnd();
  void takeSeparator();

  ReadableFile file_;   // the file being read, closed once it has been read to its end
  off_t left_ = 0;      // how many more of its bytes may be read
  std::string buffer_;  // the text itself, or the block of the file being read
  size_t next_ = 0;
  size_t filled_ = 0;
};

}  // namespace tarn
