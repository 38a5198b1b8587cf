/*
 * Holds on to large static textures that are no longer drawn and hands them out again by exact
 * format and size. keep takes ownership when it returns true, and take gives it back to the
 * caller. The running byte total changes with every texture added or removed, as the limit is
 * checked against it.
 */
#include "platform/sdl/texture_pool.h"

#include "platform/core/frame_trace.h"

namespace tc {
namespace {

// Smaller textures are quick to make: keeping them would only hold memory.
constexpr long long kLargePixels = 1 << 20;

}  // namespace

std::size_t TexturePool::bytesOf(const Kept& k) {
  return static_cast<std::size_t>(k.w) * static_cast<std::size_t>(k.h) *
         SDL_BYTESPERPIXEL(k.format);
}

bool TexturePool::keep(SDL_Texture* t) {
  Kept k{t, 0, 0, 0};
  int access = 0;
  if (!t || SDL_QueryTexture(t, &k.format, &access, &k.w, &k.h) != 0) return false;
  // 1280 x 720 is 921600 pixels, under the 1048576 needed, and is refused; 1920 x 1080 is 2073600
  // and passes.
  if (access != SDL_TEXTUREACCESS_STATIC || static_cast<long long>(k.w) * k.h < kLargePixels)
    return false;
  if (bytes_ + bytesOf(k) > maxBytes_) return false;
  bytes_ += bytesOf(k);
  kept_.push_back(k);
  return true;
}

SDL_Texture* TexturePool::take(Uint32 format, int w, int h) {
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const Kept& k = kept_[i];
    if (k.format != format || k.w != w || k.h != h) continue;
    SDL_Texture* t = k.texture;
    // Subtracted before the erase, since k refers into the vector.
    bytes_ -= bytesOf(k);
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    return t;
  }
  return nullptr;
}

void TexturePool::destroy(std::size_t i) {
  bytes_ -= bytesOf(kept_[i]);
  SDL_DestroyTexture(kept_[i].texture);
  kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TexturePool::age() {
  for (Kept& k : kept_) ++k.age;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    // With a maximum age of 90, a texture goes at the 91st call at the earliest.
    if (kept_[i].age <= maxAge_) continue;
    destroy(i);
    return;  // one a frame: freeing a large one takes time too
  }
}

void TexturePool::letGoOne() {
  if (!kept_.empty()) destroy(0);
}

void TexturePool::clear() {
  while (!kept_.empty()) destroy(kept_.size() - 1);
}

SDL_Texture* makeStaticTexture(SDL_Renderer* renderer, TexturePool* pool, Uint32 format, int w,
                               int h) {
  // A pooled texture still shows its old picture, so the caller has to overwrite every row.
  if (pool) {
    if (SDL_Texture* t = pool->take(format, w, h)) return t;
  }
  const TraceSpan span("texture-create");
  return SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
}

}  // namespace tc
