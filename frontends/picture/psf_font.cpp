/*
 * Turns the bytes of a console font into glyph bitmaps and a list that pairs code points with
 * glyphs. readPsfFile reads the file under a size limit, unpacks it when it opens with the gzip
 * magic, and hands the result to parsePsf, which picks the parser by the magic bytes. Both parsers
 * check the header before readGlyphs sizes its copy from it, and then look for the Unicode table
 * right behind the glyphs. A failure comes back as nullopt, with the reason in `error` as a clause
 * about "it".
 */
#include "psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>

#include "screen/cp437.h"
#include "world/file_reading.h"

namespace tarn {

namespace {

// Far above any console font (a 512-glyph 32 x 32 font is 64 KB), packed or unpacked, so that
// a huge file, or a small one that unpacks without end, is refused after little work.
constexpr size_t largestFile = largestFontFile;

constexpr unsigned char psf1Magic[] = {0x36, 0x04};
constexpr unsigned char psf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr unsigned char gzipMagic[] = {0x1F, 0x8B};

template <size_t N>
bool startsWith(std::string_view bytes, const unsigned char (&magic)[N]) {
  // The length is tested first, so that std::equal does not run past a short input. The cast
  // matters where char is signed: there the byte 0x8B would be negative and match nothing.
  return bytes.size() >= N &&
         std::equal(magic, magic + N, bytes.begin(),
                    [](unsigned char m, char b) { return m == static_cast<unsigned char>(b); });
}

// Goes from the highest byte down, so the bytes 0x41 0x00 give 0x0041. The caller must have
// checked that at + size lies within the bytes.
uint32_t littleEndian(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool readGlyphs(std::string_view bytes, size_t at, PsfFont& font, std::string& error) {
  const size_t size = static_cast<size_t>(font.glyphCount) * font.height * font.bytesPerRow;
  // The order matters: once `at` is known to be within the bytes, the subtraction cannot wrap
  // round, and no sum of file-supplied numbers is needed that might overflow.
  if (at > bytes.size() || bytes.size() - at < size) {
    error = "its glyphs are cut short";
    return false;
  }
  font.bitmaps.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return true;
}

void addMapping(PsfFont& font, char32_t codePoint, int glyph) {
  font.unicode.emplace_back(codePoint, glyph);
}

// Version 1: a 16-bit code point list per glyph, ended by 0xFFFF; 0xFFFE starts the sequences
// of combined characters, which a text screen has no use for.
void readPsf1Table(std::string_view table, PsfFont& font) {
  int glyph = 0;
  bool inSequences = false;
  // An odd byte at the end is ignored. Stopping at glyphCount keeps the glyph numbers in the table
  // within the bitmaps, however many lists the file holds.
  for (size_t at = 0; at + 1 < table.size() && glyph < font.glyphCount; at += 2) {
    const uint32_t value = littleEndian(table, at, 2);
    if (value == 0xFFFF) {
      ++glyph;
      inSequences = false;
    } else if (value == 0xFFFE) {
      inSequences = true;
    } else if (!inSequences) {
      addMapping(font, value, glyph);
    }
  }
}

// Version 2: UTF-8 per glyph, ended by 0xFF; 0xFE starts the sequences.
void readPsf2Table(std::string_view table, PsfFont& font) {
  int glyph = 0;
  bool inSequences = false;
  for (size_t at = 0; at < table.size() && glyph < font.glyphCount;) {
    const auto byte = static_cast<unsigned char>(table[at]);
    if (byte == 0xFF || byte == 0xFE) {
      // 0xFF moves on to the next glyph and ends its sequences; 0xFE stays with the glyph and
      // starts them. Neither byte occurs in valid UTF-8, so they cannot be taken for part of a
      // character.
      glyph += byte == 0xFF ? 1 : 0;
      inSequences = byte == 0xFE;
      ++at;
      continue;
    }
    const auto [codePoint, length] = decodeUtf8(table.substr(at));
    // Sequences are still decoded, though not stored, to find where they end.
    if (!inSequences && codePoint != 0) addMapping(font, codePoint, glyph);
    // Moves at least one byte on, or a decoded length of 0 would loop for ever.
    at += std::max<size_t>(length, 1);
  }
}

std::optional<PsfFont> parsePsf1(std::string_view bytes, std::string& error) {
  if (bytes.size() < 4) {
    error = "its header is cut short";
    return std::nullopt;
  }
  const auto mode = static_cast<unsigned char>(bytes[2]);
  PsfFont font;
  font.width = 8;
  font.height = static_cast<unsigned char>(bytes[3]);
  // The lowest mode bit doubles the glyphs; the two bits above it, tested below, each announce a
  // table.
  font.glyphCount = (mode & 0x01) ? 512 : 256;
  font.bytesPerRow = 1;
  if (font.height == 0) {
    error = "its glyphs have no rows";
    return std::nullopt;
  }
  if (!readGlyphs(bytes, 4, font, error)) return std::nullopt;
  if (mode & 0x06) readPsf1Table(bytes.substr(4 + font.bitmaps.size()), font);
  return font;
}

std::optional<PsfFont> parsePsf2(std::string_view bytes, std::string& error) {
  if (bytes.size() < 32) {
    error = "its header is cut short";
    return std::nullopt;
  }
  const uint32_t headerSize = littleEndian(bytes, 8, 4);
  const uint32_t flags = littleEndian(bytes, 12, 4);
  const uint32_t glyphs = littleEndian(bytes, 16, 4);
  const uint32_t glyphSize = littleEndian(bytes, 20, 4);
  const uint32_t height = littleEndian(bytes, 24, 4);
  const uint32_t width = littleEndian(bytes, 28, 4);
  // The ranges are tested before the product, so height * ((width + 7) / 8) is at most 64 * 8 and
  // cannot overflow. A row takes whole bytes: 8 columns need 1, 9 need 2.
  if (width == 0 || width > 64 || height == 0 || height > 64 || glyphs == 0 || glyphs > 65536 ||
      glyphSize != height * ((width + 7) / 8) || headerSize < 32) {
    error = "its header makes no sense";
    return std::nullopt;
  }
  PsfFont font;
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.glyphCount = static_cast<int>(glyphs);
  font.bytesPerRow = static_cast<int>((width + 7) / 8);
  if (!readGlyphs(bytes, headerSize, font, error)) return std::nullopt;
  // readGlyphs has made sure that header and glyphs fit in the bytes, so substr starts at the end
  // at the latest and does not throw; the table may then be empty.
  if (flags & 0x01) readPsf2Table(bytes.substr(headerSize + font.bitmaps.size()), font);
  return font;
}

std::optional<std::string> gunzip(std::string_view packed, std::string& error) {
  z_stream stream{};
  // 16 + the window bits: gzip framing, not zlib's.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "it cannot be decompressed";
    return std::nullopt;
  }
  std::string out;
  char buffer[16384];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  // The size is tested between chunks, so the output passes the limit by at most one buffer before
  // the loop ends. Input that stops early makes inflate return something other than Z_OK, which
  // ends the loop too.
  while (status == Z_OK && out.size() <= largestFile) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  // Only Z_STREAM_END means that the stream was complete and its checksum right.
  if (status != Z_STREAM_END || out.size() > largestFile) {
    error = "its gzip data is broken";
    return std::nullopt;
  }
  return out;
}

}  // namespace

int PsfFont::glyphFor(char32_t codePoint) const {
  // A linear search, in which the first entry wins when a character is listed for several glyphs.
  for (const auto& [character, glyph] : unicode) {
    if (character == codePoint) return glyph;
  }
  return -1;
}

std::optional<PsfFont> parsePsf(std::string_view bytes, std::string& error) {
  if (startsWith(bytes, psf1Magic)) return parsePsf1(bytes, error);
  if (startsWith(bytes, psf2Magic)) return parsePsf2(bytes, error);
  error = "it is not a PSF font";
  return std::nullopt;
}

std::optional<PsfFont> readPsfFile(const std::string& path, std::string& error) {
  FileRefusal refusal;
  const std::optional<std::string> bytes = readRegularFile(path, largestFontFile, &refusal);
  if (!bytes) {
    if (refusal.why == tooLargeFile) {
      error = "it is far too large for a console font";
    } else {
      error = refusal.why == missingFile ? "it cannot be read" : "it " + refusal.why;
    }
    return std::nullopt;
  }
  // Unpacked once only: gzip data inside gzip data is refused by parsePsf as not a PSF font.
  if (!startsWith(*bytes, gzipMagic)) return parsePsf(*bytes, error);
  const std::optional<std::string> unpacked = gunzip(*bytes, error);
  if (!unpacked) return std::nullopt;
  return parsePsf(*unpacked, error);
}

}  // namespace tarn
