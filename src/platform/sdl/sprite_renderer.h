#pragma once
// Draws a DrawList with an SDL renderer (the window's). Each picture is
// rasterised once per display-scale bucket at its natural size times that
// scale; an item drawn at that size is copied on whole pixels, any other is
// stretched and turned by the renderer. A masked layer (items sharing a layer)
// is drawn with the standard blend modes only, so every SDL renderer, the
// software one included, draws it the same way.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/sdl/heap_return.h"
#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_raster.h"
#include "platform/sdl/upload_queue.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tc {

class SpriteRenderer : private UploadQueue::Sink {
 public:
  using Log = std::function<void(std::string)>;

  // `contentRoot` is the folder holding sprites/. `log` defaults to SDL_Log. With a
  // `rasteriser`, pictures asked for by want() are rasterised off the main thread.
  SpriteRenderer(SDL_Renderer* renderer, std::string contentRoot, Log log = {},
                 PictureRasteriser* rasteriser = nullptr);
  ~SpriteRenderer() override;
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  // Clears to the list's colour and draws its items for a target of this many pixels.
  void draw(const DrawList& list, int outputWidth, int outputHeight);

  // The pictures to hold for a target of this size (the current scene's and the next
  // one's). When the set changes, the missing ones are asked of the rasteriser and cached
  // pictures outside the set are let go.
  void want(const std::vector<std::string>& images, int outputWidth, int outputHeight);
  // Makes finished pictures into textures for about `budgetMs`, a large one a band of
  // rows at a time over several calls.
  void pump(double budgetMs);
  // Whether each of `images` is cached (drawable, or known to fail) for the wanted size.
  [[nodiscard]] bool ready(const std::vector<std::string>& images) const;

  // Which mask variants (maskBit) a picture is drawn with, so that they are made with it
  // on the rasteriser's threads rather than when first drawn.
  void setMaskUse(std::function<unsigned(const std::string& image)> use) {
    maskUse_ = std::move(use);
  }

  void clearCache();
  // Bytes of let-go textures kept for the next picture of their size.
  [[nodiscard]] std::size_t keptTextureBytes() const { return uploads_.keptBytes(); }
  [[nodiscard]] std::size_t cachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null remembers a failure
    int width = 0, height = 0;       // the picture as rasterised
    // The part of it the texture holds: all of it, or of a picture larger than the output
    // the middle the output's size (a background runs past the screen on every side).
    SDL_Rect part{0, 0, 0, 0};
    bool opaque = false;
    bool clearOutside = false;  // the part is all of it that is not transparent
  };
  // Where an item lands in a target whose top left is `origin` of the output.
  struct Placement {
    float W, H, ppu;
    int bucket;
    float originX = 0, originY = 0;
  };
  enum class Paint { AsIs, Black, White, Multiply };  // how drawItem colours a picture
  void drawItem(const DrawItem& item, const Placement& at, Paint paint);
  // Pixel box of an item on the output, unclipped; false if it draws nothing.
  // `exact`: an upright item's own rectangle rather than a square that covers any turn.
  bool itemBox(const DrawItem& item, const Placement& at, SDL_Rect& box, bool exact = false) const;
  // Draws the masked layer items[first, last) and lays it over the output.
  void drawLayer(const DrawList& list, std::size_t first, std::size_t last, const Placement& at);
  // The target masked layers are drawn into, at least w x h (the layer's box).
  SDL_Texture* layerTarget(int w, int h);
  // Lets go of the layer target so that its storage really leaves (see sprite_parts.cpp).
  void releaseLayer();
  // Binds another texture after the target has been drawn from (see sprite_parts.cpp).
  void unbindLayer();
  // After a frame: a target no masked layer used, for a while or since the wanted pictures
  // changed (the scene that drew layers has gone), is let go.
  void ageLayer(bool drewLayer);
  const Entry& entry(const std::string& image, int bucket);
  SDL_Texture* variantTexture(const std::string& image, int bucket, MaskVariant v);
  // What the upload queue asks of the cache.
  void adoptVariants(PictureRasteriser::Done& d) override;
  [[nodiscard]] bool cached(const PictureRasteriser::Done& d) const override;
  SurfacePtr middleOf(const PictureRasteriser::Done& d, SDL_Rect& part) const override;
  void place(PictureRasteriser::Done& d, SDL_Texture* texture, SDL_Rect part) override;
  const Entry& load(const std::string& image, int bucket);
  const Entry& adopt(const std::string& image, int bucket, RasterPicture raster, bool opaque);
  // A view of the part of `raster` to make a texture of, with that part; null for all of it
  // (or when all of it is the part).
  SurfacePtr middleOf(const std::string& image, const RasterPicture& raster, SDL_Rect& part) const;
  // The most of `image` to rasterise for the output, 0 x 0 for all of it.
  [[nodiscard]] std::pair<int, int> middleSize(const std::string& image) const;
  // Whether the part of `e` held covers what an upright item of w x h centred at `c` shows
  // of the output; if not, the picture is made again whole and kept whole from then on.
  const Entry& covering(const Entry& e, const DrawItem& item, const Placement& at, Point2 c,
                        float w, float h);
  void forget(const std::set<std::string>& keep);
  void dropOtherBuckets(int bucket);
  // Lets go of every picture and variant whose key `drop` picks, with its texture.
  void evictIf(const std::function<bool(const RasterKey&)>& drop);
  int bucketFor(int outputWidth, int outputHeight);

  SDL_Renderer* renderer_;
  std::string root_;
  Log log_;
  std::map<RasterKey, Entry> cache_;
  std::set<std::string> reported_;  // missing pictures already logged
  int currentBucket_ = -1;
  int lastWidth_ = 0, lastHeight_ = 0, steadyFrames_ = 0;
  int outputW_ = 0, outputH_ = 0;    // the output last drawn or prepared for
  std::set<std::string> wholeOnly_;  // pictures once drawn past the part held
  int maxTextureW_ = 0, maxTextureH_ = 0;
  bool software_ = false;
  // A masked layer is drawn twice, into what it covers (white where it is not) and
  // into its colour over black; the first darkens the output, the second adds on.
  std::map<RasterKey, SDL_Texture*> whites_, premultiplied_;
  SDL_Texture* layer_ = nullptr;
  SDL_Texture* blank_ = nullptr;  // a clear pixel, see unbindLayer()
  int layerW_ = 0, layerH_ = 0;
  int layerIdleFrames_ = 0;    // frames drawn since a masked layer last went through it
  bool drewLayer_ = false;     // in the frame being drawn
  bool sceneChanged_ = false;  // the wanted pictures changed since a layer was last drawn
  bool glRenderer_ = false, glesRenderer_ = false;
  bool layersFailed_ = false;  // reported once
  PictureRasteriser* rasteriser_;
  std::function<unsigned(const std::string&)> maskUse_;
  UploadQueue uploads_{renderer_, *this, rasteriser_ != nullptr};  // rasterised, not yet textures
  std::vector<std::string> wanted_;
  int wantedBucket_ = -1;
  HeapReturn heapReturn_;
};

}  // namespace tc
