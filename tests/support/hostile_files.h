// Things that can stand under a file's name and must never hold a program that reads it: each
// is planted under the name, replacing nothing.
#pragma once

#include <ostream>
#include <string>

namespace tarn::test {

enum class HostileKind { Fifo, LinkToZero, LinkToFolder, Device, Sparse8GB, LinkLoop };

inline constexpr HostileKind hostileKinds[] = {HostileKind::Fifo,         HostileKind::LinkToZero,
                                               HostileKind::LinkToFolder, HostileKind::Device,
                                               HostileKind::Sparse8GB,    HostileKind::LinkLoop};

// "fifo", "link_to_zero", ...: a name for test cases.
std::string hostileName(HostileKind kind);
inline void PrintTo(HostileKind kind, std::ostream* out) {
  *out << hostileName(kind);
}
// What openRegularFile says of it.
std::string hostileRefusal(HostileKind kind);
// Plants it at path; throws when it cannot.
void plantHostile(HostileKind kind, const std::string& path);

}  // namespace tarn::test
