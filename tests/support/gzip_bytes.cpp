/*
 * Packs bytes in memory as one gzip stream at the highest compression.
 */
#include "gzip_bytes.h"

#include <zlib.h>

namespace tarn::test {

std::string gzipped(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of its own.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Sized for the worst case, so that one `deflate` call can finish.
  std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace tarn::test
