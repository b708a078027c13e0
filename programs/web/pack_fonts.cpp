// Converts the console fonts the window reads into the one file of glyphs the browser's page
// loads, at build time:  pack_fonts <output file>  (the fonts are found as the window finds them).
#include <cstdio>
#include <fstream>
#include <string>

#include "frontends/picture/font_pack.h"
#include "frontends/picture/text_fonts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pack_fonts <output file>\n");
    return 2;
  }
  std::string error;
  const std::optional<tarn::TextFonts> fonts = tarn::loadTextFonts(tarn::fontFolder(), error);
  if (!fonts) {
    std::fprintf(stderr, "pack_fonts: %s\n", error.c_str());
    return 1;
  }
  const std::string packed = tarn::packTextFonts(*fonts);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "pack_fonts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
