/*
 * Draws a DrawList into a memory surface and hands the result on as an Image, a single brightness
 * or a PNG. The constructor builds surface, software renderer and sprite renderer in that order,
 * and every drawing call goes through render(), which leaves its pixels in the shared surface. A
 * failed construction leaves an object that draws nothing and keeps its reason in error().
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>

#include "platform/sdl/image_library.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {

struct OffscreenRenderer::State {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SpriteRenderer> sprites;
  std::string error;
};

// Stops at the first step that fails. The sprite renderer is made last, so ok() need only test
// that pointer.
OffscreenRenderer::OffscreenRenderer(std::string contentRoot, int width, int height, Log log)
    : s_(std::make_unique<State>()) {
  // Red in the low byte, alpha on top: the order Image and PNG files use.
  s_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s_->surface) {
    s_->error = std::string("cannot make a surface: ") + SDL_GetError();
    return;
  }
  s_->renderer = SDL_CreateSoftwareRenderer(s_->surface);
  if (!s_->renderer) {
    s_->error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  s_->sprites =
      std::make_unique<SpriteRenderer>(s_->renderer, std::move(contentRoot), std::move(log));
}

// Tears down in reverse order of making: the renderer draws into the surface, so the surface goes
// last.
OffscreenRenderer::~OffscreenRenderer() {
  s_->sprites.reset();  // its textures belong to the renderer
  if (s_->renderer) SDL_DestroyRenderer(s_->renderer);
  if (s_->surface) SDL_FreeSurface(s_->surface);
}

bool OffscreenRenderer::ok() const {
  return s_->sprites != nullptr;
}
const std::string& OffscreenRenderer::error() const {
  return s_->error;
}

std::optional<float> OffscreenRenderer::light(const DrawList& list, float x, float y) {
  Image img;
  if (!render(list, &img)) return std::nullopt;
  const Point2 p =
      worldToScreen({x, y}, static_cast<float>(img.width), static_cast<float>(img.height));
  // Tested before the casts: -0.5 would truncate to column 0, and at() checks no bounds. World (0,
  // 0) on a 1920x1080 output reads pixel (960, 540).
  if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(img.width) ||
      p.y >= static_cast<float>(img.height))
    return 0.0f;
  return static_cast<float>(img.at(static_cast<int>(p.x), static_cast<int>(p.y)).r) / 255.0f;
}

bool OffscreenRenderer::render(const DrawList& list, Image* out) {
  if (!ok()) return false;
  s_->sprites->draw(list, s_->surface->w, s_->surface->h);
  // SDL may queue draw commands; they must reach the surface before its pixels are read here or by
  // savePng().
  SDL_RenderFlush(s_->renderer);
  if (!out) return true;
  out->width = s_->surface->w;
  out->height = s_->surface->h;
  out->pixels.resize(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height));
  if (SDL_MUSTLOCK(s_->surface)) SDL_LockSurface(s_->surface);
  const auto* bytes = static_cast<const Uint8*>(s_->surface->pixels);
  for (int y = 0; y < out->height; ++y) {
    // The pitch counts bytes and may exceed width * 4, so rows are found by bytes, not by pixels.
    const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) *
                                                                  s_->surface->pitch);
    for (int x = 0; x < out->width; ++x) {
      const Uint32 p = row[x];  // ABGR8888: red in the low byte
      // For example 0xFF0000C8 becomes r 200, g 0, b 0, a 255.
      out->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out->width) +
                  static_cast<std::size_t>(x)] = {
          static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
    }
  }
  if (SDL_MUSTLOCK(s_->surface)) SDL_UnlockSurface(s_->surface);
  return true;
}

void OffscreenRenderer::clearCache() {
  if (ok()) s_->sprites->clearCache();
}

bool OffscreenRenderer::savePng(const DrawList& list, const std::string& pngPath,
                                std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!ok()) return fail(s_->error);
  // Null skips the copy into an Image, as the PNG is written straight from the surface.
  render(list, nullptr);
  const ImageLibrary* img = imageLibrary();
  if (!img || img->savePng(s_->surface, pngPath.c_str()) != 0) {
    return fail("cannot write " + pngPath + ": " + IMG_GetError());
  }
  return true;
}

bool saveScreenshot(const DrawList& list, const std::string& contentRoot,
                    const std::string& pngPath, std::string* error) {
  // The renderer lives for this one call, so its picture cache is not reused; a failed
  // construction is reported through savePng().
  OffscreenRenderer r(contentRoot, 1920, 1080);
  return r.savePng(list, pngPath, error);
}

}  // namespace tc
