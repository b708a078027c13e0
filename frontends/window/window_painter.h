// How the window puts the frame on the screen. Where the display gives the window pixels of its
// own (X11's shared memory), only the part of the picture that changed is scaled into them and
// sent; elsewhere (Wayland, or SDL_RENDER_DRIVER naming a renderer) SDL's renderer scales the
// frame from a texture, in which only the rows that changed are updated.
#pragma once

#include <memory>

#include "frontends/picture/raster.h"

struct SDL_Window;

namespace tarn {

class WindowPainter {
 public:
  virtual ~WindowPainter() = default;
  // Shows the frame, of which only `changed` (in the frame's pixels) differs from what the
  // window shows, unless it is the whole frame; false when the display refused.
  virtual bool paint(const PixelFrame& frame, const PixelRect& changed) = 0;
  // The size of the picture's surroundings in pixels, which differ from the window's points on a
  // screen of high density.
  virtual void outputSize(int& width, int& height) const = 0;
  // What the display shows is lost after this (a new device): the next paint is whole.
  virtual void reset() {}
};

// The best painter for the window, or nullptr (SDL_GetError says why).
std::unique_ptr<WindowPainter> choosePainter(SDL_Window* window);

}  // namespace tarn
