#include "canvas_updates.h"

#include <algorithm>

namespace tarn {

uint32_t canvasPixel(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

// The band's columns whose pixels changed, converted on the way; none (width 0) when none did.
PixelRect CanvasUpdates::changedInBand(const PixelFrame& frame, PixelRect band) {
  int first = band.x + band.width;
  int last = band.x - 1;
  for (int y = band.y; y < band.y + band.height; ++y) {
    const size_t row = static_cast<size_t>(y) * frame.width;
    for (int x = band.x; x < band.x + band.width; ++x) {
      const uint32_t pixel = canvasPixel(frame.pixels[row + x]);
      if (pixel == pixels_[row + x]) continue;
      pixels_[row + x] = pixel;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return {first, band.y, std::max(last - first + 1, 0), band.height};
}

namespace {

int64_t area(const PixelRect& r) {
  return int64_t{r.width} * r.height;
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// Each part costs the browser far more than its pixels: a band goes with the one above it when
// that sends at most its own area again of pixels that did not change.
void addPart(std::vector<PixelRect>& parts, const PixelRect& band) {
  if (!parts.empty() && parts.back().y + parts.back().height == band.y) {
    const PixelRect joined = unionOf(parts.back(), band);
    if (area(joined) - area(parts.back()) - area(band) <= area(band)) {
      parts.back() = joined;
      return;
    }
  }
  parts.push_back(band);
}

}  // namespace

std::vector<PixelRect> CanvasUpdates::update(const PixelFrame& frame, PixelRect drawn,
                                             int cellHeight) {
  const bool fresh = frame.width != width_ || pixels_.size() != frame.pixels.size();
  if (fresh) {
    pixels_.assign(frame.pixels.size(), 0);
    width_ = frame.width;
  }
  std::vector<PixelRect> parts;
  for (int top = drawn.y; top < drawn.y + drawn.height; top += cellHeight) {
    const int height = std::min(cellHeight, drawn.y + drawn.height - top);
    const PixelRect changed = changedInBand(frame, {drawn.x, top, drawn.width, height});
    if (changed.width > 0) addPart(parts, changed);
  }
  const bool whole = fresh || drawn == PixelRect{0, 0, frame.width, frame.height};
  if (whole) return {drawn};
  return parts;
}

}  // namespace tarn
