#include "platform/sdl/sprite_renderer.h"

#include <SDL.h>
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

#include "platform/sdl/screen_mapping.h"

namespace tc {
namespace {

constexpr int kBucketSteps = 8;    // display scale is rounded up to eighths
constexpr int kMaxBucket = 8 * kBucketSteps;

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a length attribute of the <svg> tag in px ("216", "216px"); other units
// are left to the rasteriser.
std::optional<float> svgLength(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t p = at + name.size();
    at = p;
    if (!wordStart) continue;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p++];
    const std::size_t end = tag.find(quote, p);
    if (end == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(p, end - p));
    char* rest = nullptr;
    const float v = std::strtof(value.c_str(), &rest);
    std::string_view unit(rest);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    if (rest == value.c_str() || !(unit.empty() || unit == "px") || !(v > 0)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<std::pair<float, float>> svgNaturalSize(const std::string& text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view tag(text.data() + open + 4, close - open - 4);
  auto w = svgLength(tag, "width");
  auto h = svgLength(tag, "height");
  if (!w || !h) return std::nullopt;
  return std::make_pair(*w, *h);
}

SDL_Surface* rasteriseSvg(const std::string& text, int w, int h) {
  if (text.empty()) {
    SDL_SetError("empty file");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

int bucketOf(float displayScale) {
  const int b = static_cast<int>(std::ceil(displayScale * kBucketSteps - 1e-3f));
  return std::clamp(b, 1, kMaxBucket);
}

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpriteRenderer::SpriteRenderer(SDL_Renderer* renderer, std::string contentRoot, Log log)
    : renderer_(renderer), root_(std::move(contentRoot)), log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureW_ = info.max_texture_width;
    maxTextureH_ = info.max_texture_height;
  }
}

SpriteRenderer::~SpriteRenderer() { clearCache(); }

float SpriteRenderer::scaleBucket(float displayScale) {
  return static_cast<float>(bucketOf(displayScale)) / kBucketSteps;
}

void SpriteRenderer::clearCache() {
  for (auto& [key, tex] : cache_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  cache_.clear();
}

void SpriteRenderer::dropOtherBuckets(int bucket) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.bucket != 0 && it->first.bucket != bucket) {
      if (it->second) SDL_DestroyTexture(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SpriteRenderer::texture(const std::string& image, float displayScale) {
  const int bucket = bucketOf(displayScale);
  // Bitmaps load once at their own size whatever the scale.
  if (auto it = cache_.find(Key{image, 0}); it != cache_.end()) return it->second;
  if (auto it = cache_.find(Key{image, bucket}); it != cache_.end()) return it->second;
  return load(image, static_cast<float>(bucket) / kBucketSteps);
}

SDL_Texture* SpriteRenderer::load(const std::string& image, float scale) {
  const fs::path base = fs::path(root_) / "sprites";
  const int bucket = static_cast<int>(std::lround(scale * kBucketSteps));
  std::error_code ec;
  fs::path svg = base / (image + ".svg");
  fs::path png = base / (image + ".png");
  if (image.ends_with(".svg")) svg = base / image;
  if (image.ends_with(".png")) png = base / image;

  SDL_Surface* surface = nullptr;
  bool bitmap = false;
  std::string why;
  if (fs::is_regular_file(svg, ec)) {
    if (auto text = readFile(svg)) {
      auto natural = svgNaturalSize(*text);
      if (!natural) {
        // Unusual size attributes: let the rasteriser read them, then scale.
        if (SDL_Surface* probe = rasteriseSvg(*text, 0, 0)) {
          natural = std::make_pair(static_cast<float>(probe->w), static_cast<float>(probe->h));
          SDL_FreeSurface(probe);
        }
      }
      if (natural) {
        float s = scale;
        // Very large backgrounds at high scales may pass the GPU's texture limit.
        if (maxTextureW_ > 0) s = std::min(s, maxTextureW_ / natural->first);
        if (maxTextureH_ > 0) s = std::min(s, maxTextureH_ / natural->second);
        const int w = std::max(1, static_cast<int>(std::lround(natural->first * s)));
        const int h = std::max(1, static_cast<int>(std::lround(natural->second * s)));
        surface = rasteriseSvg(*text, w, h);
      }
      if (!surface) why = std::string("cannot rasterise: ") + IMG_GetError();
    } else {
      why = "cannot read " + svg.string();
    }
  } else if (fs::is_regular_file(png, ec)) {
    bitmap = true;
    surface = IMG_Load(png.string().c_str());
    if (!surface) why = std::string("cannot load: ") + IMG_GetError();
  } else {
    why = "no " + svg.string() + " or .png";
  }

  SDL_Texture* tex = nullptr;
  if (surface) {
    tex = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (tex) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
      why = std::string("cannot make a texture: ") + SDL_GetError();
    }
  }
  if (!tex && reported_.insert(image).second) log_("sprite \"" + image + "\": " + why);
  cache_[Key{image, bitmap ? 0 : bucket}] = tex;
  return tex;
}

void SpriteRenderer::draw(const DrawList& list, int outputWidth, int outputHeight) {
  const auto W = static_cast<float>(outputWidth);
  const auto H = static_cast<float>(outputHeight);
  const float scale = displayScale(W, H);
  const int bucket = bucketOf(scale);
  if (bucket != currentBucket_) {
    dropOtherBuckets(bucket);
    currentBucket_ = bucket;
  }

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g),
                         channel(list.clear.b), channel(list.clear.a));
  SDL_RenderClear(renderer_);

  const float ppu = pixelsPerUnit(W, H);
  for (const DrawItem& item : list.items) {
    if (item.image.empty() || item.width == 0 || item.height == 0 || !(item.tint.a > 0)) continue;
    const float w = std::abs(item.width) * ppu;
    const float h = std::abs(item.height) * ppu;
    const Point2 c = worldToScreen({item.x, item.y}, W, H);
    const float reach = 0.5f * std::hypot(w, h);  // covers any rotation
    if (c.x + reach < 0 || c.x - reach > W || c.y + reach < 0 || c.y - reach > H) continue;

    SDL_Texture* tex = texture(item.image, scale);
    if (!tex) continue;
    SDL_SetTextureColorMod(tex, channel(item.tint.r), channel(item.tint.g), channel(item.tint.b));
    SDL_SetTextureAlphaMod(tex, channel(item.tint.a));
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    if (item.width < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (item.height < 0) flip |= SDL_FLIP_VERTICAL;
    // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(item.rotation), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

}  // namespace tc
