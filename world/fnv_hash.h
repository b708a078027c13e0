// 64-bit FNV-1a: a checksum of bytes that is the same on every platform, by which the programs
// know a file they wrote again and name a folder after a text.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn {

inline uint64_t fnv1aHash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

}  // namespace tarn
