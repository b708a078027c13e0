/*
 * Reads and writes the list of shipped files and makes and compares the checksums in it. The
 * header picks the parser: the present form is read strictly and refused when broken, the earlier
 * one leniently, line by line. Both fill the same map, in which a later record of a name replaces
 * an earlier one, and writing gives the present form alone.
 */
#include "shipped_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "world/fnv_hash.h"

namespace tarn {

namespace {

const std::string header = "Tarnwick shipped files 2\n";
constexpr std::string_view headerStart = "Tarnwick shipped files ";

constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte << 24;
    // Works from the highest bit down, so the entry for byte 1 shifts seven times to 0x80000000
    // and then becomes 0x04c11db7.
    for (int bit = 0; bit < 8; ++bit) crc = (crc << 1) ^ ((crc & 0x80000000u) ? 0x04c11db7u : 0);
    table[byte] = crc;
  }
  return table;
}

uint32_t cksumCrc(const std::string& content) {
  static constexpr std::array<uint32_t, 256> table = crcTable();
  uint32_t crc = 0;
  const auto add = [&crc](unsigned char byte) { crc = (crc << 8) ^ table[(crc >> 24) ^ byte]; };
  for (char c : content) add(static_cast<unsigned char>(c));
  // The length follows the content, low byte first and without leading zero bytes: 300 is added as
  // 0x2c, 0x01. Empty content adds nothing and gives 4294967295.
  for (uint64_t length = content.size(); length != 0; length >>= 8) add(length & 0xff);
  return ~crc;
}

// 64-bit FNV-1a in hexadecimal, which the browser's page recorded before.
std::string earlierPageChecksum(const std::string& content) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(fnv1aHash(content)));
  return text;
}

// What no file can be named: such a record never meant a file, and is passed over.
bool isFileName(const std::string& name) {
  // The length of 2 keeps the NUL in the set, where a plain literal would end before it.
  return !name.empty() && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// "name<TAB>checksum" lines; a line without a tab never meant anything and is passed over.
ShippedList parseEarlierList(const std::string& text) {
  ShippedList list;
  for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    // A last line without a newline still counts: its end is the end of the text.
    end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // The checksum stops at a second tab, if there is one; otherwise the count is huge and substr
    // cuts it at the line's end.
    const std::string checksum = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    if (isFileName(line.substr(0, tab)) && !checksum.empty()) list[line.substr(0, tab)] = checksum;
  }
  return list;
}

std::optional<ShippedList> parseRecords(const std::string& text, std::string& why) {
  ShippedList list;
  for (size_t start = header.size(); start < text.size();) {
    const size_t slash = text.find('/', start);
    // The newline is sought only behind the slash, so "a\nb/12 3\n" is one record whose name holds
    // a newline.
    const size_t end = slash == std::string::npos ? slash : text.find('\n', slash);
    if (end == std::string::npos) {
      why = "a record is cut short";
      return std::nullopt;
    }
    if (slash == start || end == slash + 1) {
      why = "a record lacks its name or its checksum";
      return std::nullopt;
    }
    list[text.substr(start, slash - start)] = text.substr(slash + 1, end - slash - 1);
    start = end + 1;
  }
  return list;
}

}  // namespace

std::optional<ShippedList> parseShippedList(const std::string& text, std::string& why) {
  // Tested before headerStart, which the present header begins with too.
  if (text.starts_with(header)) return parseRecords(text, why);
  if (text.starts_with(headerStart)) {
    why = "a version this launcher does not know";
    return std::nullopt;
  }
  return parseEarlierList(text);
}

std::string shippedListText(const ShippedList& list) {
  std::string text = header;
  for (const auto& [name, checksum] : list) text += name + '/' + checksum + '\n';
  return text;
}

std::string checksumOf(const std::string& content) {
  return std::to_string(cksumCrc(content)) + ' ' + std::to_string(content.size());
}

bool matchesChecksum(const std::string& recorded, const std::string& content) {
  // The two forms cannot be mistaken for each other: the first has a blank in it, the hexadecimal
  // one never does.
  return recorded == checksumOf(content) || recorded == earlierPageChecksum(content);
}

}  // namespace tarn
