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
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/svg_size.h"
#include "platform/sdl/image_library.h"

namespace tc {
namespace {

constexpr int kBucketSteps = 1080;
// A drawing of more pixels than this is cut into bands rasterised at once: a kitchen
// background alone takes a tenth of a second on one core.
constexpr long long kPixelsPerBand = 500'000;
constexpr int kMaxBands = 4;

bool threadsAllowed() {
#ifdef __EMSCRIPTEN__
  return false;  // one thread in the browser
#else
  return std::thread::hardware_concurrency() > 1;
#endif
}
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
  const ImageLibrary* img = imageLibrary();
  if (!img) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SurfacePtr s(img->loadSizedSvg(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

// The drawing with its <svg> tag rewritten to show `area` of a w x h rendering: the same
// picture cut into a part that rasterises on its own.
std::string areaOf(const std::string& text, std::pair<float, float> natural, int w, int h,
                   SDL_Rect area) {
  const std::size_t open = text.find("<svg");
  const std::size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close == std::string::npos) return {};
  std::string_view tag(text.data() + open + 4, close - open - 4);
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) tag.remove_suffix(1);
  // Keep every attribute but the ones that place the drawing; read the viewBox first.
  float vx = 0, vy = 0, vw = natural.first, vh = natural.second;
  std::string kept;
  std::size_t p = 0;
  while (p < tag.size()) {
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    const std::size_t nameStart = p;
    while (p < tag.size() && tag[p] != '=' && !std::isspace(static_cast<unsigned char>(tag[p])))
      ++p;
    const std::string_view name = tag.substr(nameStart, p - nameStart);
    while (p < tag.size() && tag[p] != '"' && tag[p] != '\'') ++p;
    if (p >= tag.size()) break;
    const char quote = tag[p];
    const std::size_t end = tag.find(quote, p + 1);
    if (end == std::string_view::npos) return {};
    const std::string value(tag.substr(p + 1, end - p - 1));
    p = end + 1;
    if (name == "viewBox") {
      float v[4];
      if (std::sscanf(value.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &v[0], &v[1], &v[2], &v[3]) ==
              4 &&
          v[2] > 0 && v[3] > 0) {
        vx = v[0], vy = v[1], vw = v[2], vh = v[3];
      }
    } else if (name != "width" && name != "height" && name != "preserveAspectRatio") {
      kept.append(" ").append(name).append("=").append(1, quote).append(value).append(1, quote);
    }
  }
  const float unitX = vw / static_cast<float>(w);  // viewBox units per pixel
  const float unitY = vh / static_cast<float>(h);
  char place[200];
  std::snprintf(
      place, sizeof place,
      R"( width="%d" height="%d" viewBox="%.6f %.6f %.6f %.6f" preserveAspectRatio="none")", area.w,
      area.h, vx + unitX * static_cast<float>(area.x), vy + unitY * static_cast<float>(area.y),
      unitX * static_cast<float>(area.w), unitY * static_cast<float>(area.h));
  std::string out;
  out.reserve(text.size() + sizeof place);
  out.append(text, 0, open).append("<svg").append(kept).append(place);
  if (selfClosing) out.push_back('/');
  out.append(text, close, std::string::npos);
  return out;
}

// `area` of a w x h rendering of a large drawing, rasterised in bands on threads of their own,
// each copied in as it is done. One large drawing at a time: its bands already use the cores,
// and two in flight hold twice the megabytes.
SurfacePtr rasteriseInBands(const std::string& text, std::pair<float, float> natural, int w, int h,
                            SDL_Rect area, int bands, BandPace pace) {
  static std::mutex oneAtATime;
  const std::lock_guard turn(oneAtATime);
  SurfacePtr whole;
  std::mutex wholeMade;
  std::atomic<bool> failed{false};
  auto band = [&](int i) {
    const int y0 = area.h * i / bands, y1 = area.h * (i + 1) / bands;
    const std::string cut = areaOf(text, natural, w, h, {area.x, area.y + y0, area.w, y1 - y0});
    const SurfacePtr part = cut.empty() ? nullptr : rasteriseSvg(cut, area.w, y1 - y0);
    if (!part || part->w != area.w || part->h != y1 - y0 || part->format->BytesPerPixel != 4) {
      failed = true;
      return;
    }
    {
      const std::lock_guard lock(wholeMade);
      if (!whole)
        whole.reset(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, part->format->format));
      if (!whole || whole->format->format != part->format->format) {
        failed = true;
        return;
      }
    }
    for (int r = 0; r < part->h; ++r) {
      std::memcpy(
          static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(y0 + r) * whole->pitch,
          static_cast<const Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(r) * part->pitch,
          static_cast<std::size_t>(area.w) * 4);
    }
  };
  // Each band in flight is a part of the whole held until copied in: two at a time, unless a
  // first frame waits (all at once took a cold start's background from 90 to 63 ms).
  const int atOnce = pace == BandPace::AllAtOnce ? bands : 2;
  for (int i = 0; i < bands; i += atOnce) {
    std::vector<std::thread> helpers;
    for (int k = 1; k < atOnce && i + k < bands; ++k) helpers.emplace_back(band, i + k);
    band(i);
    for (std::thread& t : helpers) t.join();
  }
  if (failed) return nullptr;  // the caller rasterises it whole
  return whole;
}

}  // namespace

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

RasterPicture rasterisePicture(const std::string& contentRoot, const std::string& image,
                               float scale, int maxW, int maxH, BandPace pace, int middleW,
                               int middleH) {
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
      const auto [w, h] = rasterSize(*natural, scale, maxW, maxH);
      const SDL_Rect area = middleArea(w, h, middleW, middleH);
      const int bands = threadsAllowed()
                            ? std::min(kMaxBands, static_cast<int>(static_cast<long long>(area.w) *
                                                                   area.h / kPixelsPerBand))
                            : 1;
      const bool whole = area.w == w && area.h == h;
      if (bands > 1 || !whole)
        out.surface = rasteriseInBands(*text, *natural, w, h, area, std::max(1, bands), pace);
      // Should the drawing not take a rewritten <svg> tag, it is made whole.
      if (!out.surface) out.surface = rasteriseSvg(*text, w, h);
      if (!whole && out.surface && out.surface->w == area.w && out.surface->h == area.h) {
        out.part = area;
        out.wholeW = w;
        out.wholeH = h;
      }
    }
    if (!out.surface) out.why = std::string("cannot rasterise: ") + IMG_GetError();
  } else if (fs::is_regular_file(png, ec)) {
    out.bitmap = true;
    if (const ImageLibrary* img = imageLibrary())
      out.surface.reset(img->load(png.string().c_str()));
    if (!out.surface) out.why = std::string("cannot load: ") + IMG_GetError();
  } else {
    out.why = "no " + svg.string() + " or .png";
  }
  return out;
}

SDL_Rect middleArea(int w, int h, int middleW, int middleH) {
  const int pw = middleW > 0 ? std::min(w, middleW) : w;
  const int ph = middleH > 0 ? std::min(h, middleH) : h;
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

namespace {

// The box of the pixels whose alpha is not 0, of a 32-bit surface with alpha on top.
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
  if (top == bottom) return {0, 0, 1, 1};  // nothing drawn: one clear pixel
  int left = sf.w, right = 0;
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

}  // namespace

void trimClearEdges(RasterPicture& raster) {
  SDL_Surface* sf = raster.surface.get();
  if (!sf || raster.wholeW > 0 || sf->format->BytesPerPixel != 4 ||
      sf->format->Amask != 0xff000000u || SDL_MUSTLOCK(sf))
    return;
  // A clear rim of a few pixels kept: a stretched texture's edge blends with what lies
  // just inside it, which must be clear as the rest of the picture would be.
  constexpr int kRim = 2;
  SDL_Rect box = drawnBox(*sf);
  const int x0 = std::max(0, box.x - kRim), y0 = std::max(0, box.y - kRim);
  box = {x0, y0, std::min(sf->w, box.x + box.w + kRim) - x0,
         std::min(sf->h, box.y + box.h + kRim) - y0};
  // Worth a copy only when it saves a fifth or more.
  if (static_cast<long long>(box.w) * box.h * 5 > static_cast<long long>(sf->w) * sf->h * 4) return;
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, sf->format->format));
  if (!cut) return;
  for (int y = 0; y < box.h; ++y) {
    std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<std::ptrdiff_t>(y) * cut->pitch,
                static_cast<const Uint8*>(sf->pixels) +
                    static_cast<std::ptrdiff_t>(y + box.y) * sf->pitch +
                    static_cast<std::ptrdiff_t>(box.x) * 4,
                static_cast<std::size_t>(box.w) * 4);
  }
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
      auto scaled = [&](int shift) { return (((p >> shift) & 0xffu) * a + 127) / 255 << shift; };
      row[x] = (a << 24) | scaled(16) | scaled(8) | scaled(0);
    }
  }
  if (SDL_MUSTLOCK(sf)) SDL_UnlockSurface(sf);
}

SurfacePtr maskVariantOf(const SDL_Surface& surface, MaskVariant v) {
  SurfacePtr copy(
      SDL_CreateRGBSurfaceWithFormat(0, surface.w, surface.h, 32, surface.format->format));
  if (!copy || surface.format->BytesPerPixel != 4) return nullptr;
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
