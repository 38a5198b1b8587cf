#include "platform/sdl/sprite_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/frame_trace.h"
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

SpriteRenderer::SpriteRenderer(SDL_Renderer* renderer, std::string contentRoot, Log log,
                               PictureRasteriser* rasteriser)
    : renderer_(renderer),
      root_(std::move(contentRoot)),
      log_(std::move(log)),
      rasteriser_(rasteriser) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureW_ = info.max_texture_width;
    maxTextureH_ = info.max_texture_height;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const std::string name = info.name ? info.name : "";
    glRenderer_ = name == "opengl";
    glesRenderer_ = name == "opengles2";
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
  for (auto* variants : {&whites_, &premultiplied_}) {
    for (auto& [key, t] : *variants) {
      if (t) SDL_DestroyTexture(t);
    }
    variants->clear();
  }
  releaseLayer();
  uploads_.clear();  // a part-made texture starts again
}

void SpriteRenderer::evictIf(const std::function<bool(const RasterKey&)>& drop) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!drop(it->first)) {
      ++it;
      continue;
    }
    if (it->second.texture) uploads_.retire(it->second.texture);
    it = cache_.erase(it);
  }
  for (auto* variants : {&whites_, &premultiplied_}) {
    for (auto it = variants->begin(); it != variants->end();) {
      if (!drop(it->first)) {
        ++it;
        continue;
      }
      if (it->second) uploads_.retire(it->second);
      it = variants->erase(it);
    }
  }
}

void SpriteRenderer::dropOtherBuckets(int bucket) {
  evictIf([bucket](const RasterKey& k) { return k.bucket != 0 && k.bucket != bucket; });
}

const SpriteRenderer::Entry& SpriteRenderer::entry(const std::string& image, int bucket) {
  if (auto it = findRaster(cache_, image, bucket); it != cache_.end()) return it->second;
  if (rasteriser_) {
    // Rasterised already, waiting for its turn to become a texture: finish it now.
    uploads_.collect(*rasteriser_);
    if (uploads_.finishNow(image, bucket)) {
      if (auto found = findRaster(cache_, image, bucket); found != cache_.end())
        return found->second;
    }
  }
  if (rasteriser_ && rasteriser_->pending(image, bucket)) {
    // On its way: wait for it rather than rasterise it a second time.
    const TraceSpan span("wait-raster", image);
    rasteriser_->waitFor(image, bucket);
    pump(1e9);
    if (auto it = findRaster(cache_, image, bucket); it != cache_.end()) return it->second;
  }
  return load(image, bucket);
}

void SpriteRenderer::forget(const std::set<std::string>& keep) {
  evictIf([&keep](const RasterKey& k) { return keep.count(k.image) == 0; });
}

void SpriteRenderer::want(const std::vector<std::string>& images, int outputWidth,
                          int outputHeight) {
  const int bucket = currentBucket_ >= 0
                         ? currentBucket_
                         : scaleBucket(displayScale(static_cast<float>(outputWidth),
                                                    static_cast<float>(outputHeight)));
  outputW_ = outputWidth;
  outputH_ = outputHeight;
  if (images == wanted_ && bucket == wantedBucket_) return;
  const TraceSpan span("want");
  wanted_ = images;
  wantedBucket_ = bucket;
  const std::set<std::string> keep(images.begin(), images.end());
  forget(keep);
  sceneChanged_ = true;  // the layer target goes with the first frame that draws no layer
  uploads_.keepOnly(keep);
  heapReturn_.atChange(static_cast<double>(SDL_GetTicks64()));
  if (!rasteriser_) return;
  // Finished ones count as had: asked again, they would be rasterised twice.
  uploads_.collect(*rasteriser_);
  for (const std::string& image : images) {
    if (uploads_.holds(image, bucket) || findRaster(cache_, image, bucket) != cache_.end())
      continue;
    const auto [middleW, middleH] = middleSize(image);
    rasteriser_->request(image, bucket, false, maskUse_ ? maskUse_(image) : 0u, middleW, middleH);
  }
}

bool SpriteRenderer::cached(const PictureRasteriser::Done& d) const {
  return findRaster(cache_, d.image, d.bucket) != cache_.end();
}

SurfacePtr SpriteRenderer::middleOf(const PictureRasteriser::Done& d, SDL_Rect& part) const {
  return middleOf(d.image, d.raster, part);
}

void SpriteRenderer::place(PictureRasteriser::Done& d, SDL_Texture* texture, SDL_Rect part) {
  if (!texture) {
    adopt(d.image, d.bucket, std::move(d.raster), d.opaque);
    return;
  }
  const RasterPicture& r = d.raster;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  cache_[RasterKey{d.image, r.bitmap ? 0 : d.bucket}] =
      Entry{texture, r.width(), r.height(), part, d.opaque, r.clearOutside};
}

void SpriteRenderer::pump(double budgetMs) {
  const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 deadline =
      SDL_GetPerformanceCounter() + static_cast<Uint64>(budgetMs * freq / 1000.0);
  // Textures let go of are destroyed here, a few a frame: freeing a dozen large ones in
  // the frame a scene changes costs a frame of its own with a software GL.
  const std::size_t freed = uploads_.freed();
  uploads_.destroyRetired(deadline);
  // A background let go of waits for the next one of its size only while pictures are
  // still to come: after a direct change the next scene's were made before it went.
  if (uploads_.keptBytes() > 0 && ready(wanted_)) uploads_.nothingComing();
  // The heap keeps what was freed until asked: asked once the last of a change's textures
  // has gone, not under the next scene's pictures still coming in.
  if (uploads_.freed() != freed && !uploads_.freeing()) heapReturn_.afterFreeing();
  if (!rasteriser_ || SDL_GetPerformanceCounter() >= deadline) return;
  rasteriser_->runInline(static_cast<double>(deadline - SDL_GetPerformanceCounter()) * 1000.0 /
                         freq);
  uploads_.collect(*rasteriser_);
  uploads_.advance(deadline);
}

bool SpriteRenderer::ready(const std::vector<std::string>& images) const {
  return std::all_of(images.begin(), images.end(), [&](const std::string& image) {
    return findRaster(cache_, image, wantedBucket_) != cache_.end();
  });
}

const SpriteRenderer::Entry& SpriteRenderer::load(const std::string& image, int bucket) {
  const TraceSpan span("raster-inline", image);
  RasterPicture raster =
      rasterisePicture(root_, image, bucketScale(bucket), maxTextureW_, maxTextureH_);
  const bool opaque = raster.surface && surfaceIsOpaque(raster.surface.get());
  return adopt(image, bucket, std::move(raster), opaque);
}

const SpriteRenderer::Entry& SpriteRenderer::adopt(const std::string& image, int bucket,
                                                   RasterPicture raster, bool opaque) {
  const TraceSpan span("upload", image);
  Entry e;
  if (SDL_Surface* sf = raster.surface.get()) {
    e.opaque = opaque;
    e.width = raster.width();
    e.height = raster.height();
    e.clearOutside = raster.clearOutside;
    const SurfacePtr middle = middleOf(image, raster, e.part);
    e.texture = SDL_CreateTextureFromSurface(renderer_, middle ? middle.get() : sf);
    if (e.texture) {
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

SDL_Texture* SpriteRenderer::variantTexture(const std::string& image, int bucket, MaskVariant v) {
  auto& cache = v == MaskVariant::White ? whites_ : premultiplied_;
  if (auto it = findRaster(cache, image, bucket); it != cache.end()) return it->second;
  const TraceSpan span("variant", image);
  RasterPicture raster =
      rasterisePicture(root_, image, bucketScale(bucket), maxTextureW_, maxTextureH_);
  SDL_Texture* t = nullptr;
  if (SDL_Surface* sf = raster.surface.get()) {
    makeMaskVariant(*sf, v);
    t = SDL_CreateTextureFromSurface(renderer_, sf);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  cache[RasterKey{image, raster.bitmap ? 0 : bucket}] = t;
  return t;
}

void SpriteRenderer::adoptVariants(PictureRasteriser::Done& d) {
  for (const MaskVariant v : {MaskVariant::White, MaskVariant::Premultiplied}) {
    SurfacePtr& sf = v == MaskVariant::White ? d.white : d.premultiplied;
    if (!sf) continue;
    auto& cache = v == MaskVariant::White ? whites_ : premultiplied_;
    const RasterKey key{d.image, d.raster.bitmap ? 0 : d.bucket};
    if (cache.count(key) != 0) continue;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, sf.get());
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (t) cache[key] = t;
    sf.reset();
  }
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
  const TraceSpan span("draw");
  const int bucket = bucketFor(outputWidth, outputHeight);
  outputW_ = outputWidth;
  outputH_ = outputHeight;
  if (bucket != currentBucket_) {
    dropOtherBuckets(bucket);
    currentBucket_ = bucket;
  }
  if (!rasteriser_) uploads_.destroyRetired(~Uint64{0});  // no pump() to spread it over

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g),
                         channel(list.clear.b), channel(list.clear.a));
  SDL_RenderClear(renderer_);

  const Placement at{W, H, pixelsPerUnit(W, H), bucket};
  drewLayer_ = false;
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n;) {
    const DrawItem& item = list.items[i];
    if (item.layer != 0) {
      std::size_t end = i + 1;
      while (end < n && list.items[end].layer == item.layer) ++end;
      drawLayer(list, i, end, at);
      i = end;
      continue;
    }
    if (item.blend == DrawBlend::Normal) drawItem(item, at, Paint::AsIs);
    ++i;
  }
  ageLayer(drewLayer_);
}

bool SpriteRenderer::itemBox(const DrawItem& item, const Placement& at, SDL_Rect& box,
                             bool exact) const {
  if (item.image.empty() || item.width == 0 || item.height == 0 || !(item.tint.a > 0)) return false;
  const float w = std::abs(item.width) * at.ppu;
  const float h = std::abs(item.height) * at.ppu;
  const Point2 c = worldToScreen({item.x, item.y}, at.W, at.H);
  // A square that covers any rotation; exact, an upright item's own rectangle.
  const bool straight = exact && upright(item.rotation);
  const float reachX = straight ? 0.5f * w : 0.5f * std::hypot(w, h);
  const float reachY = straight ? 0.5f * h : reachX;
  if (!std::isfinite(reachX) || !std::isfinite(reachY) || !std::isfinite(c.x) ||
      !std::isfinite(c.y))
    return false;
  box.x = static_cast<int>(std::floor(c.x - reachX));
  box.y = static_cast<int>(std::floor(c.y - reachY));
  box.w = static_cast<int>(std::ceil(c.x + reachX)) - box.x;
  box.h = static_cast<int>(std::ceil(c.y + reachY)) - box.y;
  return true;
}

void SpriteRenderer::drawItem(const DrawItem& item, const Placement& at, Paint paint) {
  if (item.image.empty() || item.width == 0 || item.height == 0 || !(item.tint.a > 0)) return;
  const float w = std::abs(item.width) * at.ppu;
  const float h = std::abs(item.height) * at.ppu;
  Point2 c = worldToScreen({item.x, item.y}, at.W, at.H);
  const float reach = 0.5f * std::hypot(w, h);  // covers any rotation
  if (c.x + reach < 0 || c.x - reach > at.W || c.y + reach < 0 || c.y - reach > at.H) return;
  if (software_ && std::max(w, h) > kHugeItem * std::max(at.W, at.H)) return;
  c.x -= at.originX;
  c.y -= at.originY;

  const Entry& e = covering(entry(item.image, at.bucket), item, at, c, w, h);
  SDL_Texture* texture = e.texture;
  // The variants are made of the whole picture.
  const bool variant = paint == Paint::White || paint == Paint::Multiply;
  const SDL_Rect part = variant ? SDL_Rect{0, 0, e.width, e.height} : e.part;
  if (paint == Paint::White) texture = variantTexture(item.image, at.bucket, MaskVariant::White);
  if (paint == Paint::Multiply)
    texture = variantTexture(item.image, at.bucket, MaskVariant::Premultiplied);
  if (!texture) return;
  const Uint8 alpha = channel(item.tint.a);
  const bool straight = upright(item.rotation);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = channel(item.tint.r), g = channel(item.tint.g), b = channel(item.tint.b);
  switch (paint) {
    case Paint::AsIs:
      // An opaque picture that is not turned covers its rectangle: copied, not blended.
      if (e.opaque && alpha == 255 && straight) blend = SDL_BLENDMODE_NONE;
      break;
    case Paint::Black:
      r = g = b = 0;
      break;
    case Paint::White:
      r = g = b = 255;
      break;
    case Paint::Multiply:
      blend = SDL_BLENDMODE_MUL;
      break;
  }
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, alpha);
  int flip = SDL_FLIP_NONE;
  if (item.width < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (item.height < 0) flip |= SDL_FLIP_VERTICAL;

  if (straight && std::abs(w - e.width) < 0.5f && std::abs(h - e.height) < 0.5f) {
    // Drawn at the size it was rasterised: texel for texel on whole pixels.
    const SDL_Rect dst{static_cast<int>(std::lround(c.x - e.width * 0.5f)) + part.x,
                       static_cast<int>(std::lround(c.y - e.height * 0.5f)) + part.y, part.w,
                       part.h};
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, texture, nullptr, &dst, 0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  if (part.w != e.width || part.h != e.height) {
    const float sx = w / static_cast<float>(e.width), sy = h / static_cast<float>(e.height);
    dst = {dst.x + static_cast<float>(part.x) * sx, dst.y + static_cast<float>(part.y) * sy,
           static_cast<float>(part.w) * sx, static_cast<float>(part.h) * sy};
  }
  if (straight && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -static_cast<double>(item.rotation), nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// With the output O, the layer's colour premultiplied C, its cover A and the masks' M,
// the layer over the output is O * (1 - A(1 - M)) + C(1 - M): the cover is drawn into the
// target and laid on with MOD, then the colour drawn into the same target and added with
// ADD. Both are drawn with BLEND (and MUL for edges), which every renderer has.
void SpriteRenderer::drawLayer(const DrawList& list, std::size_t first, std::size_t last,
                               const Placement& at) {
  const TraceSpan span("layer");
  SDL_Rect box{0, 0, 0, 0};
  bool any = false;
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = list.items[i];
    SDL_Rect b;
    if (item.blend != DrawBlend::Normal || !itemBox(item, at, b)) continue;
    if (!any) {
      box = b;
      any = true;
    } else {
      SDL_UnionRect(&box, &b, &box);
    }
  }
  const SDL_Rect screen{0, 0, static_cast<int>(at.W), static_cast<int>(at.H)};
  if (!any || !SDL_IntersectRect(&box, &screen, &box)) return;
  // Masks that reach nothing the layer shows change nothing (a dish not bitten yet, a
  // shelf's ends past the screen's edges): its items are drawn as they are, without the
  // passes through the target, each of which a GL renderer has to wait for.
  const bool masked = std::any_of(
      list.items.begin() + static_cast<std::ptrdiff_t>(first),
      list.items.begin() + static_cast<std::ptrdiff_t>(last), [&](const DrawItem& mask) {
        SDL_Rect b;
        return mask.blend != DrawBlend::Normal && itemBox(mask, at, b, true) &&
               SDL_HasIntersection(&b, &box);
      });
  SDL_Texture* target = masked ? layerTarget(box.w, box.h) : nullptr;
  if (!target) {
    // No render targets here: the food is drawn whole rather than not at all.
    if (masked && !layersFailed_) {
      layersFailed_ = true;
      log_(std::string("masks are not drawn: no render targets: ") + SDL_GetError());
    }
    for (std::size_t i = first; i < last; ++i) {
      if (list.items[i].blend == DrawBlend::Normal) drawItem(list.items[i], at, Paint::AsIs);
    }
    return;
  }

  drewLayer_ = true;
  SDL_Texture* output = SDL_GetRenderTarget(renderer_);
  Placement inLayer = at;
  inLayer.originX = static_cast<float>(box.x);
  inLayer.originY = static_cast<float>(box.y);
  const SDL_Rect src{0, 0, box.w, box.h};
  auto fill = [&](Uint8 v) {  // only the part the layer uses: the target may be larger
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, v, v, v, 255);
    SDL_RenderFillRect(renderer_, &src);
  };
  auto layOn = [&](SDL_BlendMode mode) {
    SDL_SetRenderTarget(renderer_, output);
    SDL_SetTextureBlendMode(target, mode);
    SDL_RenderCopy(renderer_, target, &src, &box);
    unbindLayer();
  };
  fill(255);
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = list.items[i];
    if (item.blend == DrawBlend::Normal) drawItem(item, inLayer, Paint::Black);
    if (item.blend == DrawBlend::Erase) drawItem(item, inLayer, Paint::White);
  }
  layOn(SDL_BLENDMODE_MOD);
  fill(0);
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = list.items[i];
    if (item.blend == DrawBlend::Normal) drawItem(item, inLayer, Paint::AsIs);
    if (item.blend == DrawBlend::Edge) drawItem(item, inLayer, Paint::Multiply);
    if (item.blend == DrawBlend::Erase) drawItem(item, inLayer, Paint::Black);
  }
  layOn(SDL_BLENDMODE_ADD);
}

}  // namespace tc
