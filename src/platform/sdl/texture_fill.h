#pragma once
// Makes a texture of a large picture a band of rows at a time: with a software GL an
// upload of a full-screen picture costs a frame on its own, so it is spread over frames.
#include <SDL.h>

#include "platform/sdl/texture_pool.h"

namespace tc {

struct TextureFill {
  SDL_Texture* texture = nullptr;  // made on the first call; the caller owns it
  int rows = 0;                    // rows filled so far
  bool failed = false;             // no texture of this kind here: make it some other way
};

// Fills `fill` from `surface` (32-bit pixels) band by band until the performance counter
// passes `deadline`, one band at least; true once every row is in. The texture comes from
// `pool` when it holds one of that size.
bool fillTexture(SDL_Renderer* renderer, TexturePool* pool, const SDL_Surface& surface,
                 TextureFill& fill, Uint64 deadline);

// Copies `surface` into `texture` from its row `top` on, a band of rows at a time from the
// surface's row `rows` on until the performance counter passes `deadline` (one band at least);
// true once every row is in. False with `failed` set if the texture takes no more.
bool fillRows(SDL_Texture* texture, const SDL_Surface& surface, int top, int& rows, Uint64 deadline,
              bool& failed);

// Whether fillTexture takes this surface.
bool fillable(const SDL_Surface& surface);

}  // namespace tc
