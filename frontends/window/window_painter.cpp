#include "window_painter.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace tarn {

namespace {

// One texture of the larger mode's size serves both modes.
SDL_Texture* createFrameTexture(SDL_Renderer* renderer) {
  const TextMode largest = textModeFor(400);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                        largest.width(), largest.height());
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

bool coversWhole(const PixelFrame& frame, const PixelRect& part) {
  return part.x <= 0 && part.y <= 0 && part.x + part.width >= frame.width &&
         part.y + part.height >= frame.height;
}

// Pixels that never change format on the way: the frame's 0xRRGGBB.
bool takesFramePixels(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
         surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// The window's own surface: the display keeps what it was sent, so a change sends only itself.
class SurfacePainter : public WindowPainter {
 public:
  explicit SurfacePainter(SDL_Window* window) : window_(window) {}
  ~SurfacePainter() override {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
  }

  bool paint(const PixelFrame& frame, const PixelRect& changed) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    // A new surface (the window was resized) holds nothing yet.
    const bool same = surface == shown_ && surface->w == shownWidth_ && surface->h == shownHeight_;
    const PixelRect part = same ? changed : PixelRect{0, 0, frame.width, frame.height};
    SDL_Surface* target = takesFramePixels(surface) ? surface : stagingFor(surface);
    if (target == nullptr) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const PixelRect put = scaleIntoWindow(
        frame, part, {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect rect{put.x, put.y, put.width, put.height};
    if (target != surface && SDL_BlitSurface(target, &rect, surface, &rect) != 0) return false;
    shown_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    if (rect.w <= 0 || rect.h <= 0) return true;
    return SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0;
  }

  void outputSize(int& width, int& height) const override {
    SDL_GetWindowSize(window_, &width, &height);
  }

  void reset() override { shown_ = nullptr; }

 private:
  // A surface of the frame's format where the display's differs, converted on the way.
  SDL_Surface* stagingFor(const SDL_Surface* surface) {
    if (staging_ != nullptr && (staging_->w != surface->w || staging_->h != surface->h)) {
      SDL_FreeSurface(staging_);
      staging_ = nullptr;
    }
    if (staging_ == nullptr) {
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return staging_;
  }

  SDL_Window* window_;
  const SDL_Surface* shown_ = nullptr;  // the surface the picture was last put on, and its size
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  SDL_Surface* staging_ = nullptr;
};

// SDL's renderer: the texture takes the rows that changed; the renderer draws it all again.
class RendererPainter : public WindowPainter {
 public:
  RendererPainter(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {}
  ~RendererPainter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  bool paint(const PixelFrame& frame, const PixelRect& changed) override {
    const bool whole = !filled_ || coversWhole(frame, changed);
    const SDL_Rect rows = whole ? SDL_Rect{0, 0, frame.width, frame.height}
                                : SDL_Rect{0, changed.y, frame.width, changed.height};
    const uint32_t* first = frame.pixels.data() + static_cast<ptrdiff_t>(rows.y) * frame.width;
    if (SDL_UpdateTexture(texture_, &rows, first,
                          frame.width * static_cast<int>(sizeof(uint32_t))) != 0) {
      return false;
    }
    filled_ = true;
    int width = 0, height = 0;
    outputSize(width, height);
    const PixelRect place = pictureRect(width, height);
    const SDL_Rect source{0, 0, frame.width, frame.height};
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, &source, &target);
    SDL_RenderPresent(renderer_);
    return true;
  }

  void outputSize(int& width, int& height) const override {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }

  // The device was lost: the texture goes with it.
  void reset() override {
    SDL_DestroyTexture(texture_);
    texture_ = createFrameTexture(renderer_);
    filled_ = false;
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool filled_ = false;  // the texture holds a whole frame
};

bool asksForRenderer() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr && *driver != '\0' && SDL_strcasecmp(driver, "software") != 0;
}

}  // namespace

std::unique_ptr<WindowPainter> choosePainter(SDL_Window* window) {
  if (!asksForRenderer() && SDL_GetWindowSurface(window) != nullptr) {
    return std::make_unique<SurfacePainter>(window);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return nullptr;
  SDL_Texture* texture = createFrameTexture(renderer);
  if (texture == nullptr) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<RendererPainter>(renderer, texture);
}

}  // namespace tarn
