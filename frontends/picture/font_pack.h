// The glyphs of both text modes as one small file, for a front end that cannot read the console
// fonts where it runs (the browser's page loads it): the 256 glyphs of 16 rows, then the 256 of
// 14 rows, one byte a row with the leftmost pixel in bit 7.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text_fonts.h"

namespace tarn {

std::string packTextFonts(const TextFonts& fonts);
// nullopt unless the bytes are exactly such a file.
std::optional<TextFonts> unpackTextFonts(std::string_view bytes);

}  // namespace tarn
