#pragma once
// Textures of large pictures let go of, kept a little while for the next picture of the
// same size: a software GL takes milliseconds to make a full-screen texture, in one call
// that cannot be spread over frames, and every scene's background (its middle, the output's
// size) and full-screen card has the same size as the last one's.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace tc {

class TexturePool {
 public:
  // At most `maxBytes` kept, each for at most `maxAge` calls of age().
  TexturePool(std::size_t maxBytes, int maxAge) : maxBytes_(maxBytes), maxAge_(maxAge) {}
  ~TexturePool() { clear(); }
  TexturePool(const TexturePool&) = delete;
  TexturePool& operator=(const TexturePool&) = delete;

  // Takes `t` to keep if it is a large static texture and there is room; false if the
  // caller is to destroy it.
  bool keep(SDL_Texture* t);
  // A kept texture of this format and size, its pixels whatever they were; null if none.
  SDL_Texture* take(Uint32 format, int w, int h);
  // Once a frame: destroys one kept texture that has waited too long, if any.
  void age();
  // Destroys one kept texture, if any: nothing is on its way that could take it.
  void letGoOne();
  void clear();
  [[nodiscard]] std::size_t bytes() const { return bytes_; }

 private:
  struct Kept {
    SDL_Texture* texture;
    Uint32 format;
    int w, h;
    int age = 0;
  };
  static std::size_t bytesOf(const Kept& k);
  void destroy(std::size_t i);

  std::size_t maxBytes_;
  int maxAge_;
  std::vector<Kept> kept_;
  std::size_t bytes_ = 0;
};

// A texture for a picture of this format and size: one from `pool` if it holds one, else
// a new one.
SDL_Texture* makeStaticTexture(SDL_Renderer* renderer, TexturePool* pool, Uint32 format, int w,
                               int h);

}  // namespace tc
