#pragma once
// Draws a DrawList with an SDL renderer. Each picture is rasterised once per
// display-scale bucket at its natural size times that scale, then stretched by
// the GPU to whatever size the item asks for.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/core/draw_list.h"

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

  // Display scales are grouped so that a window being resized does not
  // rasterise everything again on every pixel of change.
  static float scaleBucket(float displayScale);

 private:
  struct Key {
    std::string image;
    int bucket;  // scale in 1/kBucketSteps, 0 for bitmaps (they never re-rasterise)
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  SDL_Texture* load(const std::string& image, float scale);
  void dropOtherBuckets(int bucket);

  SDL_Renderer* renderer_;
  std::string root_;
  Log log_;
  std::map<Key, SDL_Texture*> cache_;   // nullptr entries remember failures
  std::set<std::string> reported_;       // missing pictures already logged
  int currentBucket_ = -1;
  int maxTextureW_ = 0, maxTextureH_ = 0;
};

}  // namespace tc
