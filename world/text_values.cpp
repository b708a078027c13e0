#include "text_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tarn {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEndChar(char c) {
  return c == '\r' || c == '\n';
}

std::string trimTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Parses a whole token as a number; an empty token is 0.
bool parseNumber(const std::string& token, double& value) {
  if (token.empty()) {
    value = 0;
    return true;
  }
  char* end = nullptr;
  const double parsed = std::strtod(token.c_str(), &end);
  if (end != token.c_str() + token.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

std::string numberText(long value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string realText(float value) {
  char buffer[32];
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

void ValueReader::skipBlanks() {
  while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
}

bool ValueReader::atLineEnd() const {
  return pos_ < data_.size() && isLineEndChar(data_[pos_]);
}

void ValueReader::takeLineEnd() {
  if (pos_ >= data_.size()) return;
  if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;  // hand-made files may end their lines with LF alone
  }
}

void ValueReader::takeSeparator() {
  skipBlanks();
  if (pos_ < data_.size() && data_[pos_] == ',') {
    ++pos_;
  } else {
    takeLineEnd();
  }
}

bool ValueReader::readNumberToken(std::string& token) {
  skipBlanks();
  if (atEnd()) return false;
  const size_t start = pos_;
  while (pos_ < data_.size() && !isBlank(data_[pos_]) && data_[pos_] != ',' &&
         !isLineEndChar(data_[pos_])) {
    ++pos_;
  }
  token.assign(data_, start, pos_ - start);
  takeSeparator();
  return true;
}

bool ValueReader::readNumber(int16_t& value) {
  std::string token;
  double parsed = 0;
  if (!readNumberToken(token) || !parseNumber(token, parsed)) return false;
  const double rounded = std::round(parsed);
  if (rounded < std::numeric_limits<int16_t>::min() ||
      rounded > std::numeric_limits<int16_t>::max()) {
    return false;
  }
  value = static_cast<int16_t>(rounded);
  return true;
}

bool ValueReader::readReal(float& value) {
  std::string token;
  double parsed = 0;
  if (!readNumberToken(token) || !parseNumber(token, parsed)) return false;
  if (std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool ValueReader::readText(std::string& value) {
  skipBlanks();
  if (atEnd()) return false;
  if (data_[pos_] == '"') {
    const size_t close = data_.find('"', pos_ + 1);
    const size_t stop = close == std::string::npos ? data_.size() : close;
    value.assign(data_, pos_ + 1, stop - pos_ - 1);
    pos_ = close == std::string::npos ? data_.size() : close + 1;
    skipBlanks();
    if (pos_ < data_.size() && data_[pos_] == ',') {
      ++pos_;
    } else {
      takeLineEnd();
    }
    return true;
  }
  const size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEndChar(data_[pos_])) ++pos_;
  value = trimTrailingSpaces(data_.substr(start, pos_ - start));
  if (pos_ < data_.size() && data_[pos_] == ',') {
    ++pos_;
  } else {
    takeLineEnd();
  }
  return true;
}

bool ValueReader::readWholeLine(std::string& value) {
  if (atEnd()) return false;
  const size_t start = pos_;
  while (pos_ < data_.size() && !isLineEndChar(data_[pos_])) ++pos_;
  value.assign(data_, start, pos_ - start);
  takeLineEnd();
  return true;
}

bool ValueReader::readBoardText(std::string& value) {
  std::string line;
  if (!readWholeLine(line)) return false;
  size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  value = trimTrailingSpaces(line.substr(first));
  return true;
}

}  // namespace tarn
