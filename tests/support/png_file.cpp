/*
 * Packs a pixel frame into a PNG in memory and writes it in one go, and takes such a file apart
 * again. writePng lays out raw rows, deflates them with zlib and wraps header, data and end in
 * chunks. readPng walks the chunks, gathers the dimensions and the compressed data, inflates that
 * and rebuilds the pixels. Both directions rely on the same layout of 1 + 3 * width bytes per row,
 * so a change to one needs the same change to the other.
 */
#include "png_file.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace tarn::test {

namespace {

const std::string signature = "\x89PNG\r\n\x1a\n";

void appendBigEndian(std::string& out, uint32_t value) {
  // Most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>(value >> shift & 0xFF);
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended over the higher ones. The caller
  // must make sure that four bytes exist at the offset.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so those two are joined before it is
  // taken.
  const std::string body = type + data;
  out += body;
  appendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Each row: filter type 0, then red, green and blue of every pixel.
std::string rawRows(const PixelFrame& frame) {
  std::string rows;
  rows.reserve(static_cast<size_t>(frame.height) * (1 + 3 * frame.width));
  for (int y = 0; y < frame.height; ++y) {
    rows += '\0';
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t rgb = frame.at(x, y);
      for (int shift : {16, 8, 0}) rows += static_cast<char>(rgb >> shift & 0xFF);
    }
  }
  return rows;
}

std::string header(const PixelFrame& frame) {
  std::string data;
  appendBigEndian(data, static_cast<uint32_t>(frame.width));
  appendBigEndian(data, static_cast<uint32_t>(frame.height));
  // The explicit length is needed because the literal contains zero bytes, the first of which
  // would otherwise end the string.
  data += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filters, no interlace
  return data;
}

}  // namespace

bool writePng(const std::string& path, const PixelFrame& frame) {
  const std::string rows = rawRows(frame);
  std::string packed(compressBound(rows.size()), '\0');
  // Goes in as the room in the buffer, comes out as the bytes used; the resize below drops the
  // rest.
  uLongf packedSize = packed.size();
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 9) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);
  std::string png = signature;
  appendChunk(png, "IHDR", header(frame));
  appendChunk(png, "IDAT", packed);
  appendChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << png;
  return static_cast<bool>(out.flush());
}

std::optional<PixelFrame> readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (png.compare(0, signature.size(), signature) != 0) return std::nullopt;
  PixelFrame frame;
  std::string packed;
  // A chunk has 12 bytes besides its data: length, type and CRC. The loop runs only while those
  // fit, so the subtraction in the length check cannot wrap below zero.
  for (size_t at = signature.size(); at + 12 <= png.size();) {
    const uint32_t length = bigEndian(png, at);
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    if (type == "IHDR") {
      if (length != 13 || data.compare(8, 5, std::string("\x08\x02\x00\x00\x00", 5)) != 0) {
        return std::nullopt;
      }
      frame.width = static_cast<int>(bigEndian(data, 0));
      frame.height = static_cast<int>(bigEndian(data, 4));
    } else if (type == "IDAT") {
      packed += data;
    }
    at += 12 + length;
  }
  // Checked before the row buffer is allocated; at 8192 by 8192 it takes about 201 MB.
  if (frame.width <= 0 || frame.height <= 0 || frame.width > 8192 || frame.height > 8192) {
    return std::nullopt;
  }
  std::string rows(static_cast<size_t>(frame.height) * (1 + 3 * frame.width), '\0');
  uLongf rowsSize = rows.size();
  // The inflated size must match the header's dimensions exactly, or the pixel loop would read
  // rows that were never filled.
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &rowsSize,
                 reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      rowsSize != rows.size()) {
    return std::nullopt;
  }
  frame.resize(frame.width, frame.height);
  const auto byte = [&rows](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(rows[at]));
  };
  for (int y = 0; y < frame.height; ++y) {
    const size_t row = static_cast<size_t>(y) * (1 + 3 * frame.width);
    if (rows[row] != '\0') return std::nullopt;
    for (int x = 0; x < frame.width; ++x) {
      const size_t at = row + 1 + 3 * x;
      // Red ends up highest: the bytes 1, 2, 3 become 0x010203.
      frame.pixels[static_cast<size_t>(y) * frame.width + x] =
          byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
    }
  }
  return frame;
}

}  // namespace tarn::test
