// Pixel frames as PNG files: 8-bit RGB, written without filters, and read back in that form.
#pragma once

#include <optional>
#include <string>

#include "frontends/picture/raster.h"

namespace tarn::test {

bool writePng(const std::string& path, const PixelFrame& frame);
// Reads what writePng wrote; other PNG forms (palettes, alpha, filtered rows) are refused.
std::optional<PixelFrame> readPng(const std::string& path);

}  // namespace tarn::test
