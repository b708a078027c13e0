#include "printable.h"

namespace tarn {

std::string printableText(std::string_view text, size_t most) {
  std::string out;
  for (char c : text.substr(0, most)) out += (c >= 32 && c < 127) ? c : '?';
  return out;
}

}  // namespace tarn
