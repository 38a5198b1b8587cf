#include "platform/sdl/sprite_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/svg_size.h"

namespace tc {
namespace {

constexpr int kBucketSteps = 1080;
constexpr int kMaxBucket = 8 * kBucketSteps;

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SurfacePtr rasteriseSvg(const std::string& text, int w, int h) {
  if (text.empty()) {
    SDL_SetError("empty file");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

}  // namespace

int scaleBucket(float displayScale) {
  const int b = static_cast<int>(std::ceil(displayScale * kBucketSteps - 1e-3f));
  return std::clamp(b, 1, kMaxBucket);
}

float bucketScale(int bucket) {
  return static_cast<float>(bucket) / kBucketSteps;
}

RasterPicture rasterisePicture(const std::string& contentRoot, const std::string& image,
                               float scale, int maxW, int maxH) {
  const fs::path base = fs::path(contentRoot) / "sprites";
  std::error_code ec;
  fs::path svg = base / (image + ".svg");
  fs::path png = base / (image + ".png");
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
      float s = scale;
      // Very large backgrounds at high scales may pass the GPU's texture limit.
      if (maxW > 0) s = std::min(s, maxW / natural->first);
      if (maxH > 0) s = std::min(s, maxH / natural->second);
      const int w = std::max(1, static_cast<int>(std::lround(natural->first * s)));
      const int h = std::max(1, static_cast<int>(std::lround(natural->second * s)));
      out.surface = rasteriseSvg(*text, w, h);
    }
    if (!out.surface) out.why = std::string("cannot rasterise: ") + IMG_GetError();
  } else if (fs::is_regular_file(png, ec)) {
    out.bitmap = true;
    out.surface.reset(IMG_Load(png.string().c_str()));
    if (!out.surface) out.why = std::string("cannot load: ") + IMG_GetError();
  } else {
    out.why = "no " + svg.string() + " or .png";
  }
  return out;
}

bool surfaceIsOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (!f->Amask) return true;
  // 32-bit pixels are read where they are: a copy of a whole background costs megabytes.
  SurfacePtr converted;
  SDL_Surface* s = surface;
  if (f->BytesPerPixel != 4) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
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

}  // namespace tc
