/*
 * Copies 32-bit surfaces into textures in bands of rows, stopping between bands once a deadline
 * passes. fillTexture makes the texture on its first call, then fillRows copies on from the row
 * reached. Texture and row count stay in the caller's TextureFill, so the same surface must come
 * with it until the fill ends.
 */
#include "platform/sdl/texture_fill.h"

#include <algorithm>

namespace tc {
namespace {

// About a millisecond of copying with a software GL under load.
constexpr int kBandBytes = 512 * 1024;

}  // namespace

bool fillable(const SDL_Surface& surface) {
  return surface.format->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(surface.format->format) &&
         !SDL_MUSTLOCK(&surface);
}

bool fillTexture(SDL_Renderer* renderer, TexturePool* pool, const SDL_Surface& surface,
                 TextureFill& fill, Uint64 deadline) {
  if (fill.failed) return false;
  if (!fill.texture) {
    fill.texture = makeStaticTexture(renderer, pool, surface.format->format, surface.w, surface.h);
    fill.rows = 0;
    if (!fill.texture) {
      fill.failed = true;
      return false;
    }
  }
  if (fillRows(fill.texture, surface, 0, fill.rows, deadline, fill.failed)) return true;
  if (fill.failed) {
    SDL_DestroyTexture(fill.texture);
    fill.texture = nullptr;
  }
  return false;
}

bool fillRows(SDL_Texture* texture, const SDL_Surface& surface, int top, int& rows, Uint64 deadline,
              bool& failed) {
  // A pitch of 7680 bytes gives 524288 / 7680 = 68 rows a band; a very wide surface still gets 16.
  const int band = std::max(16, kBandBytes / std::max(1, surface.pitch));
  do {
    const int n = std::min(band, surface.h - rows);
    if (n <= 0) break;
    const SDL_Rect area{0, top + rows, surface.w, n};
    const auto* pixels = static_cast<const Uint8*>(surface.pixels) +
                         static_cast<std::ptrdiff_t>(rows) * surface.pitch;
    if (SDL_UpdateTexture(texture, &area, pixels, surface.pitch) != 0) {
      failed = true;
      return false;
    }
    // The clock is read only after a band is in, so a deadline already past still moves the fill
    // on.
    rows += n;
  } while (rows < surface.h && SDL_GetPerformanceCounter() < deadline);
  return rows >= surface.h;
}

}  // namespace tc
