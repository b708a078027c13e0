// What of the frame goes to the page's canvas: the picture draws again the bounding box of the
// cells that changed, which for two changes far apart (a creature's step and the water's blink)
// is most of the screen; only the pixels that differ from what the canvas shows go, row of cells
// by row of cells, each as the span of its changed columns, rows with much the same span as one.
// Free of the browser, so that it is tested with the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/picture/raster.h"

namespace tarn {

// 0xRRGGBB as the bytes R, G, B and opaque alpha, on wasm's little-endian memory.
uint32_t canvasPixel(uint32_t rgb);

// The frame's pixels in the canvas's form, and what of them the canvas shows already.
class CanvasUpdates {
 public:
  // The parts of `drawn` (a box of whole cells, `cellHeight` rows of pixels each) to put on the
  // canvas, the canvas's form of them updated; the whole box when the frame is new or resized,
  // or the box is the whole frame.
  std::vector<PixelRect> update(const PixelFrame& frame, PixelRect drawn, int cellHeight);
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  PixelRect changedInBand(const PixelFrame& frame, PixelRect band);

  std::vector<uint32_t> pixels_;
  int width_ = 0;
};

}  // namespace tarn
