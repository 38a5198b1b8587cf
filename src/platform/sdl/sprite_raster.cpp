/*
 * Makes pixels out of a picture file: an SVG is rasterised to a computed size, a PNG is loaded as
 * it is. Both entry points run rasteriseFor, which takes the drawing's natural size, fits it to
 * the limits, picks the middle part wanted, then makes it in bands or whole, rasterising it whole
 * when bands give nothing. A null surface means either a failure, told in `why`, or pixels already
 * handed to a sink, told by `streamed`. The remaining helpers trim, test or recolour finished
 * surfaces, stepping from row to row by pitch because rows may be padded.
 */
#include "platform/sdl/sprite_raster.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/svg_size.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/raster_bands.h"

namespace tc {
namespace {

constexpr int kBucketSteps = 1080;
// A drawing of more pixels than this is cut into bands rasterised at once: a kitchen
// background alone takes a tenth of a second on one core.
constexpr long long kPixelsPerBand = 500'000;
// A 1920 x 1080 area has 2,073,600 pixels and gets 4 bands; anything larger still gets 4.
constexpr int kMaxBands = 4;

// hardware_concurrency may return 0 when the count is unknown, which also means no bands here.
bool threadsAllowed() {
#ifdef __EMSCRIPTEN__
  return false;  // one thread in the browser
#else
  return std::thread::hardware_concurrency() > 1;
#endif
}
constexpr int kMaxBucket = 8 * kBucketSteps;

namespace fs = std::filesystem;

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string, which
// rasteriseSvg turns down.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The stream reads `text` in place without copying it, so it is closed before returning.
SurfacePtr rasteriseSvg(const std::string& text, int w, int h) {
  if (text.empty()) {
    // IMG_GetError reads SDL's own error text, so this is what the caller's `why` will show.
    SDL_SetError("empty file");
    return nullptr;
  }
  const ImageLibrary* img = imageLibrary();
  if (!img) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SurfacePtr s(img->loadSizedSvg(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

// Needs a surface that passes trimmableFormat, as alpha is taken from the top byte without a lock.
// A fully clear surface gives a box of zero size.
SDL_Rect drawnBox(const SDL_Surface& sf) {
  auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sf.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * sf.pitch);
  };
  auto clearRow = [&](int y) {
    const Uint32* r = row(y);
    return std::all_of(r, r + sf.w, [](Uint32 p) { return (p >> 24) == 0; });
  };
  int top = 0, bottom = sf.h;
  while (top < bottom && clearRow(top)) ++top;
  while (bottom > top && clearRow(bottom - 1)) --bottom;
  if (top == bottom) return {0, 0, 0, 0};
  int left = sf.w, right = 0;
  // Each row is searched only outside the bounds found so far. With pixels at 5..9 in one row and
  // 3..7 in the next, left goes 5 then 3, right stays 10, and the width is 7.
  for (int y = top; y < bottom; ++y) {
    const Uint32* r = row(y);
    int x = 0;
    while (x < left && (r[x] >> 24) == 0) ++x;
    left = std::min(left, x);
    int end = sf.w;
    while (end > right && (r[end - 1] >> 24) == 0) --end;
    right = std::max(right, end);
  }
  return {left, top, right - left, bottom - top};
}

bool trimmableFormat(const SDL_Surface& sf) {
  return sf.format->BytesPerPixel == 4 && sf.format->Amask == 0xff000000u && !SDL_MUSTLOCK(&sf);
}

// One factor serves both sides, so proportions hold: 1000 x 500 at scale 3 within 2000 x 2000 uses
// 2 and gives 2000 x 1000. A thin drawing never rounds down to 0 pixels.
std::pair<int, int> rasterSize(std::pair<float, float> natural, float scale, int maxW, int maxH) {
  float s = scale;
  // Very large backgrounds at high scales may pass the GPU's texture limit.
  if (maxW > 0) s = std::min(s, static_cast<float>(maxW) / natural.first);
  if (maxH > 0) s = std::min(s, static_cast<float>(maxH) / natural.second);
  return {std::max(1, static_cast<int>(std::lround(natural.first * s))),
          std::max(1, static_cast<int>(std::lround(natural.second * s)))};
}

int scaleBucket(float displayScale) {
  const int b = static_cast<int>(std::ceil(displayScale * kBucketSteps - 1e-3f));
  return std::clamp(b, 1, kMaxBucket);
}

float bucketScale(int bucket) {
  return static_cast<float>(bucket) / kBucketSteps;
}

namespace {

// What rasterisePicture and rasteriseToSink share: with a sink, bands go there.
RasterPicture rasteriseFor(const std::string& contentRoot, const std::string& image, float scale,
                           int maxW, int maxH, BandPace pace, int middleW, int middleH,
                           BandSink* sink, bool trimmable) {
  const fs::path base = fs::path(contentRoot) / "sprites";
  // With an error code, is_regular_file returns false on trouble instead of throwing.
  std::error_code ec;
  fs::path svg = base / (image + ".svg");
  fs::path png = base / (image + ".png");
  // A name with an extension replaces only its own candidate: "a.png" tries "a.png.svg" first,
  // then "a.png", so an "a.svg" beside it is not used.
  if (image.ends_with(".svg")) svg = base / image;
  if (image.ends_with(".png")) png = base / image;

  RasterPicture out;
  if (fs::is_regular_file(svg, ec)) {
    auto text = readFile(svg);
    if (!text) {
      out.why = "cannot read " + svg.string();
      return out;
    }
    auto natural = svgAttributeSize(*text);
    if (!natural) {
      // Unusual size attributes: let the rasteriser read them, then scale.
      if (SurfacePtr probe = rasteriseSvg(*text, 0, 0)) {
        natural = std::make_pair(static_cast<float>(probe->w), static_cast<float>(probe->h));
      }
    }
    if (natural) {
      const auto [w, h] = rasterSize(*natural, scale, maxW, maxH);
      const SDL_Rect area = middleArea(w, h, middleW, middleH);
      const int bands = threadsAllowed()
                            ? std::min(kMaxBands, static_cast<int>(static_cast<long long>(area.w) *
                                                                   area.h / kPixelsPerBand))
                            : 1;
      const bool whole = area.w == w && area.h == h;
      // A single band is still worth it when only the middle is wanted, as the plain call below
      // makes the whole drawing.
      if (bands > 1 || !whole) {
        const Banding banding{*text, *natural, w, h, area, std::max(1, bands)};
        // Held while the bands are made or streamed, and released before the fallback to a whole
        // drawing.
        const std::lock_guard turn(bandTurn());
        if (sink && bands > 1) {
          switch (streamInBands(banding, trimmable && whole, *sink, out.surface)) {
            case Streamed::Yes:
              out.streamed = true;
              // Set even when the area is the whole picture: width() and height() would otherwise
              // read the null surface.
              out.part = area;
              out.wholeW = w;
              out.wholeH = h;
              return out;
            case Streamed::MadeWhole:
            // Both go on below: a surface left here is used, and without one the drawing is made
            // whole.
            case Streamed::Failed:
              break;
          }
        } else {
          out.surface = rasteriseInBands(banding, pace);
        }
      }
      // Should the drawing not take a rewritten <svg> tag, it is made whole.
      if (!out.surface) out.surface = rasteriseSvg(*text, w, h);
      // The size check tells a part from the whole fallback, which must keep wholeW at 0.
      if (!whole && out.surface && out.surface->w == area.w && out.surface->h == area.h) {
        out.part = area;
        out.wholeW = w;
        out.wholeH = h;
      }
    }
    if (!out.surface) out.why = std::string("cannot rasterise: ") + IMG_GetError();
  } else if (fs::is_regular_file(png, ec)) {
    // Set before loading, so that even a failed bitmap is cached under bucket 0.
    out.bitmap = true;
    if (const ImageLibrary* img = imageLibrary())
      out.surface.reset(img->load(png.string().c_str()));
    if (!out.surface) out.why = std::string("cannot load: ") + IMG_GetError();
  } else {
    out.why = "no " + svg.string() + " or .png";
  }
  return out;
}

}  // namespace

RasterPicture rasterisePicture(const std::string& contentRoot, const std::string& image,
                               float scale, int maxW, int maxH, BandPace pace, int middleW,
                               int middleH) {
  return rasteriseFor(contentRoot, image, scale, maxW, maxH, pace, middleW, middleH, nullptr,
                      false);
}

RasterPicture rasteriseToSink(const std::string& contentRoot, const std::string& image, float scale,
                              int maxW, int maxH, int middleW, int middleH, bool trimmable,
                              BandSink& sink) {
  return rasteriseFor(contentRoot, image, scale, maxW, maxH, BandPace::Frugal, middleW, middleH,
                      &sink, trimmable);
}

// An odd remainder goes to the right or bottom: 50 of 101 columns start at 25, leaving 25 before
// and 26 after.
SDL_Rect middleArea(int w, int h, int middleW, int middleH) {
  const int pw = middleW > 0 ? std::min(w, middleW) : w;
  const int ph = middleH > 0 ? std::min(h, middleH) : h;
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void trimClearEdges(RasterPicture& raster) {
  SDL_Surface* sf = raster.surface.get();
  // A picture that is already a part is left alone, since a second cut would overwrite its place
  // in the whole.
  if (!sf || raster.wholeW > 0 || !trimmableFormat(*sf)) return;
  // A clear rim of a few pixels kept: a stretched texture's edge blends with what lies
  // just inside it, which must be clear as the rest of the picture would be.
  constexpr int kRim = 2;
  SDL_Rect box = drawnBox(*sf);
  if (box.w == 0) box = {0, 0, 1, 1};  // nothing drawn: one clear pixel
  // The rim stops at the surface's edges. In a 100 x 100 picture the box {10, 40, 80, 10} becomes
  // {8, 38, 84, 14}.
  const int x0 = std::max(0, box.x - kRim), y0 = std::max(0, box.y - kRim);
  box = {x0, y0, std::min(sf->w, box.x + box.w + kRim) - x0,
         std::min(sf->h, box.y + box.h + kRim) - y0};
  // Worth a copy only when it saves a fifth or more.
  if (static_cast<long long>(box.w) * box.h * 5 > static_cast<long long>(sf->w) * sf->h * 4) return;
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, sf->format->format));
  // Without memory for the copy the picture stays uncut, which is still valid.
  if (!cut) return;
  for (int y = 0; y < box.h; ++y) {
    std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<std::ptrdiff_t>(y) * cut->pitch,
                static_cast<const Uint8*>(sf->pixels) +
                    static_cast<std::ptrdiff_t>(y + box.y) * sf->pitch +
                    static_cast<std::ptrdiff_t>(box.x) * 4,
                static_cast<std::size_t>(box.w) * 4);
  }
  // The size is read before the last line's move, which frees the surface `sf` points to.
  raster.wholeW = sf->w;
  raster.wholeH = sf->h;
  raster.part = box;
  raster.clearOutside = true;
  raster.surface = std::move(cut);
}

bool surfaceIsOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (!f->Amask) return true;
  // 32-bit pixels are read where they are: a copy of a whole background costs megabytes.
  SurfacePtr converted;
  SDL_Surface* s = surface;
  if (f->BytesPerPixel != 4) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // False is the careful answer: the renderer then blends the picture instead of copying it.
    if (!converted) return false;
    s = converted.get();
  }
  const Uint32 amask = s->format->Amask;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) opaque &= (row[x] & amask) == amask;
  }
  SDL_UnlockSurface(s);
  return opaque;
}

// Needs four-byte pixels with alpha in the top byte; the order of the three colours does not
// matter. Premultiplying twice would darken twice.
void makeMaskVariant(SDL_Surface& surface, MaskVariant v) {
  SDL_Surface* sf = &surface;
  if (SDL_MUSTLOCK(sf)) SDL_LockSurface(sf);
  for (int y = 0; y < sf->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sf->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * sf->pitch);
    for (int x = 0; x < sf->w; ++x) {
      const Uint32 p = row[x];
      if (v == MaskVariant::White) {
        row[x] = p | 0x00ffffffu;
        continue;
      }
      const Uint32 a = p >> 24;
      // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255, so 100. The
      // shift back comes after the division.
      auto scaled = [&](int shift) { return (((p >> shift) & 0xffu) * a + 127) / 255 << shift; };
      row[x] = (a << 24) | scaled(16) | scaled(8) | scaled(0);
    }
  }
  if (SDL_MUSTLOCK(sf)) SDL_UnlockSurface(sf);
}

SurfacePtr maskVariantOf(const SDL_Surface& surface, MaskVariant v) {
  SurfacePtr copy(
      SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, surface.format->format));
  // A copy already allocated is freed by its SurfacePtr on this return.
  if (!copy || surface.format->BytesPerPixel != 4) return nullptr;
  // Copied by rows, as the two pitches may differ. The source is read without locking, so it must
  // not be one that needs it.
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(
        static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch,
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
        static_cast<std::size_t>(surface.w) * 4);
  }
  makeMaskVariant(*copy, v);
  return copy;
}

}  // namespace tc
