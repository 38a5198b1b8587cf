#include "platform/sdl/sprite_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {
namespace {

// While a window is being resized its size changes every frame: pictures keep
// their rasterised size (stretched) until it has held still this long.
constexpr int kSteadyFramesBeforeRasterising = 10;

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool upright(float rotation) {
  float r = std::fmod(rotation, 360.0f);
  if (r < 0) r += 360.0f;
  return r < 1e-3f || r > 360.0f - 1e-3f;
}

// SDL's software renderer turns and scales through a surface of the item's drawn size:
// past this many times the target's larger side an item is left out there, not drawn
// through a surface of gigabytes.
constexpr float kHugeItem = 4.0f;

}  // namespace

SpriteRenderer::SpriteRenderer(SDL_Renderer* renderer, std::string contentRoot, Log log)
    : renderer_(renderer), root_(std::move(contentRoot)), log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureW_ = info.max_texture_width;
    maxTextureH_ = info.max_texture_height;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

SpriteRenderer::~SpriteRenderer() {
  clearCache();
}

void SpriteRenderer::clearCache() {
  for (auto& [key, e] : cache_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  cache_.clear();
}

void SpriteRenderer::dropOtherBuckets(int bucket) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.bucket != 0 && it->first.bucket != bucket) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SpriteRenderer::texture(const std::string& image, float displayScale) {
  return entry(image, scaleBucket(displayScale)).texture;
}

const SpriteRenderer::Entry& SpriteRenderer::entry(const std::string& image, int bucket) {
  if (auto it = findRaster(cache_, image, bucket); it != cache_.end()) return it->second;
  return load(image, bucket);
}

const SpriteRenderer::Entry& SpriteRenderer::load(const std::string& image, int bucket) {
  RasterPicture raster =
      rasterisePicture(root_, image, bucketScale(bucket), maxTextureW_, maxTextureH_);
  Entry e;
  if (raster.surface) {
    e.opaque = surfaceIsOpaque(raster.surface.get());
    e.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface.get());
    if (e.texture) {
      e.width = raster.surface->w;
      e.height = raster.surface->h;
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    } else {
      raster.why = std::string("cannot make a texture: ") + SDL_GetError();
    }
  }
  if (!e.texture && reported_.insert(image).second) log_("sprite \"" + image + "\": " + raster.why);
  auto& slot = cache_[RasterKey{image, raster.bitmap ? 0 : bucket}];
  slot = e;
  return slot;
}

int SpriteRenderer::bucketFor(int outputWidth, int outputHeight) {
  const int wanted =
      scaleBucket(displayScale(static_cast<float>(outputWidth), static_cast<float>(outputHeight)));
  if (outputWidth != lastWidth_ || outputHeight != lastHeight_) {
    lastWidth_ = outputWidth;
    lastHeight_ = outputHeight;
    steadyFrames_ = 0;
  } else if (steadyFrames_ < kSteadyFramesBeforeRasterising) {
    ++steadyFrames_;
  }
  if (currentBucket_ < 0 || steadyFrames_ >= kSteadyFramesBeforeRasterising) return wanted;
  return currentBucket_;
}

void SpriteRenderer::draw(const DrawList& list, int outputWidth, int outputHeight) {
  const auto W = static_cast<float>(outputWidth);
  const auto H = static_cast<float>(outputHeight);
  const int bucket = bucketFor(outputWidth, outputHeight);
  if (bucket != currentBucket_) {
    dropOtherBuckets(bucket);
    currentBucket_ = bucket;
  }

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g),
                         channel(list.clear.b), channel(list.clear.a));
  SDL_RenderClear(renderer_);

  const float ppu = pixelsPerUnit(W, H);
  for (const DrawItem& item : list.items) {
    if (item.image.empty() || item.width == 0 || item.height == 0 || !(item.tint.a > 0)) continue;
    const float w = std::abs(item.width) * ppu;
    const float h = std::abs(item.height) * ppu;
    const Point2 c = worldToScreen({item.x, item.y}, W, H);
    const float reach = 0.5f * std::hypot(w, h);  // covers any rotation
    if (c.x + reach < 0 || c.x - reach > W || c.y + reach < 0 || c.y - reach > H) continue;
    if (software_ && std::max(w, h) > kHugeItem * std::max(W, H)) continue;

    const Entry& e = entry(item.image, bucket);
    if (!e.texture) continue;
    const Uint8 alpha = channel(item.tint.a);
    const bool straight = upright(item.rotation);
    // An opaque picture that is not turned covers its rectangle: copied, not blended.
    SDL_SetTextureBlendMode(
        e.texture, e.opaque && alpha == 255 && straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(e.texture, channel(item.tint.r), channel(item.tint.g),
                           channel(item.tint.b));
    SDL_SetTextureAlphaMod(e.texture, alpha);
    int flip = SDL_FLIP_NONE;
    if (item.width < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (item.height < 0) flip |= SDL_FLIP_VERTICAL;

    if (straight && std::abs(w - e.width) < 0.5f && std::abs(h - e.height) < 0.5f) {
      // Drawn at the size it was rasterised: texel for texel on whole pixels.
      const SDL_Rect at{static_cast<int>(std::lround(c.x - e.width * 0.5f)),
                        static_cast<int>(std::lround(c.y - e.height * 0.5f)), e.width, e.height};
      if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, e.texture, nullptr, &at);
      } else {
        SDL_RenderCopyEx(renderer_, e.texture, nullptr, &at, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
      }
      continue;
    }
    // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
    const double angle = -static_cast<double>(item.rotation);
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    if (straight && flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
      continue;
    }
    SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

}  // namespace tc
