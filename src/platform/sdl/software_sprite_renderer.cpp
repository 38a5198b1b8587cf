#include "platform/sdl/software_sprite_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {
namespace {

// Bands of rows small enough to stay in the cache while every picture over them is drawn.
constexpr int kBandRows = 32;

// Nothing needs more than this, and it keeps texel positions well inside 16.16 fixed point.
constexpr int kMaxPictureSide = 8192;

std::uint32_t channel(float v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The item's turn in [0, 360).
float turnOf(const DrawItem& item) {
  float r = std::fmod(item.rotation, 360.0f);
  if (r < 0) r += 360.0f;
  return r;
}

bool near(float a, float b) {
  return std::abs(a - b) < 1e-3f;
}

struct ExactPlace {
  int x, y;
  bool mirrorX, mirrorY;
};

// Where the item lands texel for texel: upright or upside down, and within half a
// pixel of the picture's own size. Otherwise it is filtered.
std::optional<ExactPlace> exactPlace(const DrawItem& item, const soft::Picture& pic, Point2 c,
                                     float w, float h) {
  const float turn = turnOf(item);
  const bool upright = near(turn, 0) || near(turn, 360);
  const bool upsideDown = near(turn, 180);
  if (!upright && !upsideDown) return std::nullopt;
  if (std::abs(w - pic.width()) >= 0.5f || std::abs(h - pic.height()) >= 0.5f) return std::nullopt;
  return ExactPlace{static_cast<int>(std::lround(c.x - pic.width() * 0.5f)),
                    static_cast<int>(std::lround(c.y - pic.height() * 0.5f)),
                    (item.width < 0) != upsideDown, (item.height < 0) != upsideDown};
}

}  // namespace

SoftwareSpriteRenderer::SoftwareSpriteRenderer(std::string contentRoot, Log log, int threads)
    : root_(std::move(contentRoot)), log_(std::move(log)), threads_(threads) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
}

SoftwareSpriteRenderer::~SoftwareSpriteRenderer() = default;

void SoftwareSpriteRenderer::clearCache() {
  cache_.clear();
}

void SoftwareSpriteRenderer::useFormat(unsigned pictureFormat, const int lanes[3]) {
  if (pictureFormat == format_) return;
  cache_.clear();
  format_ = pictureFormat;
  std::copy(lanes, lanes + 3, lanes_);
}

const soft::Picture* SoftwareSpriteRenderer::cached(const std::string& image, int bucket,
                                                    bool& found) const {
  auto it = findRaster(cache_, image, bucket);
  found = it != cache_.end();
  return found ? it->second.get() : nullptr;
}

SoftwareSpriteRenderer::Loaded SoftwareSpriteRenderer::rasterise(const std::string& image,
                                                                 int bucket) const {
  RasterPicture raster =
      rasterisePicture(root_, image, bucketScale(bucket), kMaxPictureSide, kMaxPictureSide);
  Loaded out;
  out.bitmap = raster.bitmap;
  if (raster.surface) {
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(raster.surface.get(), format_, 0));
    if (pixels && pixels->w <= kMaxPictureSide && pixels->h <= kMaxPictureSide) {
      SDL_LockSurface(pixels.get());
      out.pic = std::make_unique<soft::Picture>(static_cast<const std::uint32_t*>(pixels->pixels),
                                                pixels->w, pixels->h, pixels->pitch / 4);
      SDL_UnlockSurface(pixels.get());
    } else {
      raster.why = pixels ? "too large to draw" : std::string("cannot convert: ") + SDL_GetError();
    }
  }
  out.why = std::move(raster.why);
  return out;
}

const soft::Picture* SoftwareSpriteRenderer::store(const std::string& image, int bucket,
                                                   Loaded loaded) {
  if (!loaded.pic && reported_.insert(image).second)
    log_("sprite \"" + image + "\": " + loaded.why);
  auto& slot = cache_[RasterKey{image, loaded.bitmap ? 0 : bucket}];
  slot = std::move(loaded.pic);
  return slot.get();
}

const soft::Picture* SoftwareSpriteRenderer::picture(const std::string& image, int bucket) {
  bool found = false;
  const soft::Picture* pic = cached(image, bucket, found);
  return found ? pic : store(image, bucket, rasterise(image, bucket));
}

void SoftwareSpriteRenderer::preload(const DrawList& list, int bucket, float ppu, float W,
                                     float H) {
  std::set<std::string> wanted;
  for (const DrawItem& item : list.items) {
    if (item.image.empty() || wanted.count(item.image)) continue;
    const float reach = 0.5f * std::hypot(item.width, item.height) * ppu + 1;
    const Point2 c = worldToScreen({item.x, item.y}, W, H);
    if (c.x + reach < 0 || c.x - reach > W || c.y + reach < 0 || c.y - reach > H) continue;
    bool found = false;
    cached(item.image, bucket, found);
    // Only SVGs: SDL_image rasterises them with code that keeps no state between
    // calls. Bitmaps go through libraries it loads on first use: later, one at a time.
    if (!found && std::filesystem::is_regular_file(std::filesystem::path(root_) / "sprites" /
                                                   (item.image + ".svg")))
      wanted.insert(item.image);
  }
  if (wanted.size() < 2) return;
  const std::vector<std::string> images(wanted.begin(), wanted.end());
  std::vector<Loaded> loaded(images.size());
  workers_->run(static_cast<int>(images.size()), [&](int i) {
    loaded[static_cast<std::size_t>(i)] = rasterise(images[static_cast<std::size_t>(i)], bucket);
  });
  for (std::size_t i = 0; i < images.size(); ++i) store(images[i], bucket, std::move(loaded[i]));
}

bool SoftwareSpriteRenderer::draw(const DrawList& list, SDL_Surface* target) {
  const SDL_PixelFormat* f = target->format;
  if (f->BytesPerPixel != 4 || (f->Amask != 0 && f->Amask != 0xff000000u) ||
      (f->Rmask | f->Gmask | f->Bmask) != 0x00ffffffu) {
    if (reported_.insert("\n format").second)
      log_(std::string("software renderer: cannot draw into ") + SDL_GetPixelFormatName(f->format));
    return false;
  }
  const int lanes[3] = {f->Rshift / 8, f->Gshift / 8, f->Bshift / 8};
  useFormat(SDL_MasksToPixelFormatEnum(32, f->Rmask, f->Gmask, f->Bmask, 0xff000000u), lanes);

  const auto W = static_cast<float>(target->w);
  const auto H = static_cast<float>(target->h);
  const int bucket = scaleBucket(displayScale(W, H));
  if (bucket != currentBucket_) {
    std::erase_if(cache_,
                  [&](const auto& e) { return e.first.bucket != 0 && e.first.bucket != bucket; });
    currentBucket_ = bucket;
  }
  const float ppu = pixelsPerUnit(W, H);

  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const soft::Canvas canvas{static_cast<std::uint32_t*>(target->pixels), target->w, target->h,
                            target->pitch / 4};

  if (!workers_ && (canvas.height + kBandRows - 1) / kBandRows >= 8 && threads_ != 1)
    workers_ =
        std::make_unique<BandWorkers>(threads_ > 0 ? threads_ : BandWorkers::usefulThreads());
  // Pictures not yet rasterised are rasterised side by side first.
  if (workers_) preload(list, bucket, ppu, W, H);

  // Nothing under an opaque picture that fills the whole target shows: start there.
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = list.items.size(); i-- > 0 && !covered;) {
    const DrawItem& item = list.items[i];
    const float w = std::abs(item.width) * ppu, h = std::abs(item.height) * ppu;
    if (item.image.empty() || w < W || h < H || channel(item.tint.a) != 255) continue;
    const Point2 c = worldToScreen({item.x, item.y}, W, H);
    const soft::Picture* pic = picture(item.image, bucket);
    if (!pic || !pic->opaque()) continue;
    if (auto at = exactPlace(item, *pic, c, w, h)) {
      covered = at->x <= 0 && at->y <= 0 && at->x + pic->width() >= target->w &&
                at->y + pic->height() >= target->h;
    } else if (near(turnOf(item), 0)) {
      // Filtered: its outermost pixel fades into the edge.
      covered = c.x - w / 2 + 1 <= 0 && c.y - h / 2 + 1 <= 0 && c.x + w / 2 - 1 >= W &&
                c.y + h / 2 - 1 >= H;
    }
    if (covered) first = i;
  }
  std::uint32_t clear = channel(list.clear.a) << 24;
  const float rgb[3] = {list.clear.r, list.clear.g, list.clear.b};
  for (int i = 0; i < 3; ++i) clear |= channel(rgb[i]) << (8 * lanes_[i]);

  ops_.clear();
  for (std::size_t i = first; i < list.items.size(); ++i) {
    if (auto op = prepare(canvas, list.items[i], bucket, ppu)) ops_.push_back(*op);
  }
  // A band of rows at a time, small enough to stay in the cache while every
  // picture over it is drawn; bands are drawn side by side on several threads.
  const int bands = (canvas.height + kBandRows - 1) / kBandRows;
  auto band = [&](int index) {
    soft::Canvas rows = canvas;
    rows.top = index * kBandRows;
    rows.bottom = std::min(canvas.height, rows.top + kBandRows);
    if (!covered) soft::fill(rows, clear);
    for (const Op& op : ops_) {
      if (op.bottom <= rows.top || op.top >= rows.bottom) continue;
      if (op.exact) {
        soft::blitExact(rows, *op.pic, op.map.x0, op.map.y0, op.mirrorX, op.mirrorY, op.tint);
      } else {
        soft::blitMapped(rows, *op.pic, op.map, op.tint);
      }
    }
  };
  if (workers_) {
    workers_->run(bands, band);
  } else {
    for (int i = 0; i < bands; ++i) band(i);
  }

  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

std::optional<SoftwareSpriteRenderer::Op> SoftwareSpriteRenderer::prepare(
    const soft::Canvas& canvas, const DrawItem& item, int bucket, float ppu) {
  if (item.image.empty() || item.width == 0 || item.height == 0 || !(item.tint.a > 0))
    return std::nullopt;
  // A broken number from a tween or a script draws nothing rather than anywhere.
  for (const float v : {item.x, item.y, item.width, item.height, item.rotation})
    if (!std::isfinite(v)) return std::nullopt;
  const auto W = static_cast<float>(canvas.width);
  const auto H = static_cast<float>(canvas.height);
  const float w = std::abs(item.width) * ppu;
  const float h = std::abs(item.height) * ppu;
  const Point2 c = worldToScreen({item.x, item.y}, W, H);
  const float reach = 0.5f * std::hypot(w, h) + 1;  // covers any rotation
  if (c.x + reach < 0 || c.x - reach > W || c.y + reach < 0 || c.y - reach > H) return std::nullopt;
  Op op{};
  op.tint = soft::Tint::of(item.tint.r, item.tint.g, item.tint.b, item.tint.a, lanes_);
  if (op.tint.invisible()) return std::nullopt;

  op.pic = picture(item.image, bucket);
  if (!op.pic) return std::nullopt;
  if (auto at = exactPlace(item, *op.pic, c, w, h)) {
    op.exact = true;
    op.map.x0 = at->x;
    op.map.y0 = at->y;
    op.mirrorX = at->mirrorX;
    op.mirrorY = at->mirrorY;
    op.top = at->y;
    op.bottom = at->y + op.pic->height();
    return op;
  }
  const soft::Picture* pic = op.pic;
  // Much smaller than rasterised: sample a halved copy.
  while (pic->width() >= 2 * w && pic->height() >= 2 * h && pic->width() > 1 && pic->height() > 1)
    pic = &pic->halved();

  const double turn = static_cast<double>(item.rotation) * std::numbers::pi / 180.0;
  double cs = std::cos(turn), sn = std::sin(turn);
  if (std::abs(sn) < 1e-9) sn = 0;  // upright or upside down: the cheap way
  if (std::abs(cs) < 1e-9) cs = 0;
  const double kx = pic->width() / static_cast<double>(w) * (item.width < 0 ? -1 : 1);
  const double ky = pic->height() / static_cast<double>(h) * (item.height < 0 ? -1 : 1);
  // Target offset (dx, dy) from the centre, turned back: the picture turns
  // counter-clockwise on screen, whose y runs down.
  soft::Mapping& m = op.map;
  m.dux = cs * kx;
  m.duy = -sn * kx;
  m.dvx = sn * ky;
  m.dvy = cs * ky;
  m.u0 = (0.5 - c.x) * m.dux + (0.5 - c.y) * m.duy + pic->width() * 0.5 - 0.5;
  m.v0 = (0.5 - c.x) * m.dvx + (0.5 - c.y) * m.dvy + pic->height() * 0.5 - 0.5;
  // Half a texel past each edge fades out.
  const double margin = 1 + 0.5 * std::max(std::abs(1 / kx), std::abs(1 / ky));
  const double ex = 0.5 * (std::abs(cs) * w + std::abs(sn) * h) + margin;
  const double ey = 0.5 * (std::abs(sn) * w + std::abs(cs) * h) + margin;
  // A huge scale reaches far past the canvas: only the canvas, plus a margin, is ever drawn,
  // and the bounds must fit an int.
  auto fit = [](double v, double size) { return static_cast<int>(std::clamp(v, -2.0, size + 2)); };
  m.x0 = fit(std::floor(c.x - ex), W);
  m.x1 = fit(std::ceil(c.x + ex), W);
  m.y0 = fit(std::floor(c.y - ey), H);
  m.y1 = fit(std::ceil(c.y + ey), H);
  op.pic = pic;
  op.map = m;
  op.top = m.y0;
  op.bottom = m.y1;
  return op;
}

}  // namespace tc
