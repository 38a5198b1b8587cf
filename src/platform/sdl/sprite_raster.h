#pragma once
// Turns a picture file below sprites/ (SVG, or PNG when there is no SVG) into
// pixels at a display scale, for the sprite renderer.
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

namespace tc {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct RasterPicture {
  SurfacePtr surface;   // null on failure
  bool bitmap = false;  // a PNG: loaded at its own size whatever the scale
  std::string why;      // what went wrong, when it did
  // Of a picture rasterised in part, where its pixels lie in the whole of wholeW x wholeH;
  // wholeW 0: they are all of it.
  SDL_Rect part{0, 0, 0, 0};
  int wholeW = 0, wholeH = 0;
  bool clearOutside = false;  // the part is all that is not transparent
  bool streamed = false;      // its pixels went to a BandSink a band at a time: none here

  // The size of the whole picture, whether its pixels are all of it or a part.
  [[nodiscard]] int width() const { return wholeW > 0 ? wholeW : surface->w; }
  [[nodiscard]] int height() const { return wholeW > 0 ? wholeH : surface->h; }
};

// How a large drawing's bands share the cores: two at a time (fewer parts held beside the
// whole), or all at once for what a waiting first frame shows.
enum class BandPace { Frugal, AllAtOnce };

// `image` is a path below `contentRoot`/sprites, with or without its extension.
// An SVG is rasterised at its width/height attributes times `scale`, shrunk if
// needed to stay within maxW x maxH (0: no limit). The pixels do not depend on `pace`.
// Of a drawing larger than `middleW` x `middleH` (0: no limit) only the middle of that
// size is rasterised.
RasterPicture rasterisePicture(const std::string& contentRoot, const std::string& image,
                               float scale, int maxW = 0, int maxH = 0,
                               BandPace pace = BandPace::Frugal, int middleW = 0, int middleH = 0);

// A band of rows of a large picture, rasterised on its own.
struct RasterBand {
  int y = 0;  // its first row in the pixels rasterised
  SurfacePtr pixels;
  bool opaque = false;
};

// Takes a large picture a band at a time, so that it is never held whole beside its texture.
class BandSink {
 public:
  virtual ~BandSink() = default;
  // Once, before the first band: the pixels to come are `area` of a wholeW x wholeH picture.
  virtual void start(SDL_Rect area, int wholeW, int wholeH) = 0;
  // Each band as it is done, from the thread that made it: one call at a time, in no set order.
  virtual void band(RasterBand b) = 0;
  // Before more bands are started (it may wait); false: stop, the picture is not wanted.
  virtual bool pace() { return true; }
};

// As rasterisePicture at the frugal pace, but a drawing large enough to be rasterised in bands
// goes to `sink` a band at a time, and what is returned says `streamed` and holds no pixels.
// With `trimmable`, a drawing made whole goes band by band only once its first and last bands
// show that trimClearEdges could not cut it; else it comes back whole, as should a band fail.
RasterPicture rasteriseToSink(const std::string& contentRoot, const std::string& image, float scale,
                              int maxW, int maxH, int middleW, int middleH, bool trimmable,
                              BandSink& sink);

// The middle of at most middleW x middleH (0: any) of a picture of w x h pixels.
SDL_Rect middleArea(int w, int h, int middleW, int middleH);

// The pixels a drawing of this natural size is rasterised at, at `scale` within maxW x maxH.
std::pair<int, int> rasterSize(std::pair<float, float> natural, float scale, int maxW = 0,
                               int maxH = 0);

// Display scales are grouped into buckets (1/1080 steps, rounded up) so that a
// picture is rasterised once per bucket. At any window height the bucket is the
// exact scale, so pictures are drawn at the size they were rasterised.
int scaleBucket(float displayScale);
float bucketScale(int bucket);

// Where a renderer keeps a rasterised picture: bitmaps under bucket 0, since they
// never re-rasterise; SVGs under the bucket they were drawn for.
struct RasterKey {
  std::string image;
  int bucket;
  // Spelled out: the web toolchain's std::string has no <=> to default to.
  friend bool operator<(const RasterKey& a, const RasterKey& b) {
    return a.image != b.image ? a.image < b.image : a.bucket < b.bucket;
  }
  friend bool operator==(const RasterKey&, const RasterKey&) = default;
};

// The cache entry of `image` for `bucket`: the bitmap if it is one, else that bucket's.
template <class Cache>
auto findRaster(Cache& cache, const std::string& image, int bucket) {
  auto it = cache.find(RasterKey{image, 0});
  return it != cache.end() ? it : cache.find(RasterKey{image, bucket});
}

// Cuts a picture held whole down to the box of its pixels that are not transparent, when
// that saves a good share of its bytes: a layer of a burger is a thin band in a tall frame.
void trimClearEdges(RasterPicture& raster);

// True when every pixel is fully opaque.
bool surfaceIsOpaque(SDL_Surface* surface);

// What a mask is drawn with: its shape in white (its alpha kept), what erasing paints into
// a cover; or its colours premultiplied by its alpha, which multiplying needs so that a
// soft rim darkens by its coverage instead of brightening what it half covers.
enum class MaskVariant { White, Premultiplied };
// Bits of the variants a picture is drawn with, as masks: 0 for none.
constexpr unsigned maskBit(MaskVariant v) {
  return v == MaskVariant::White ? 1u : 2u;
}
// Turns a 32-bit picture (alpha in the top byte) into that variant, in place.
void makeMaskVariant(SDL_Surface& surface, MaskVariant v);
// A copy of the picture as that variant; null if it cannot be copied.
SurfacePtr maskVariantOf(const SDL_Surface& surface, MaskVariant v);

}  // namespace tc
