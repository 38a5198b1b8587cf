#pragma once
// Draws a DrawList with an SDL renderer (the window's). Each picture is
// rasterised once per display-scale bucket at its natural size times that
// scale; an item drawn at that size is copied on whole pixels, any other is
// stretched and turned by the renderer.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/core/draw_list.h"
#include "platform/sdl/sprite_raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tc {

class SpriteRenderer {
 public:
  using Log = std::function<void(std::string)>;

  // `contentRoot` is the folder holding sprites/. `log` defaults to SDL_Log.
  SpriteRenderer(SDL_Renderer* renderer, std::string contentRoot, Log log = {});
  ~SpriteRenderer();
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  // Clears to the list's colour and draws its items for a target of this many pixels.
  void draw(const DrawList& list, int outputWidth, int outputHeight);

  // The cached texture of `image` (path below sprites/, no extension) for a display
  // scale, rasterising it on first use; nullptr if the picture cannot be loaded.
  SDL_Texture* texture(const std::string& image, float displayScale);

  void clearCache();
  [[nodiscard]] std::size_t cachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null remembers a failure
    int width = 0, height = 0;
    bool opaque = false;
  };
  const Entry& entry(const std::string& image, int bucket);
  const Entry& load(const std::string& image, int bucket);
  void dropOtherBuckets(int bucket);
  int bucketFor(int outputWidth, int outputHeight);

  SDL_Renderer* renderer_;
  std::string root_;
  Log log_;
  std::map<RasterKey, Entry> cache_;
  std::set<std::string> reported_;  // missing pictures already logged
  int currentBucket_ = -1;
  int lastWidth_ = 0, lastHeight_ = 0, steadyFrames_ = 0;
  int maxTextureW_ = 0, maxTextureH_ = 0;
  bool software_ = false;
};

}  // namespace tc
