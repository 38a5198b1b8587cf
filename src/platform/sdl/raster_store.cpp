#include "platform/sdl/raster_store.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/svg_size.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'T', 'C', 'R', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr int kMaxSide = 16384;

struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t width, height;
  std::uint32_t format;
  std::uint32_t unused;
};

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// What the pixels were made from: the drawing's text, drawn that many pixels across and down
// (a size limit that does not bite changes nothing).
std::uint64_t keyOf(const std::string& text, std::pair<int, int> size) {
  std::uint64_t h = fnv1a(text.data(), text.size());
  h = fnv1a(&size.first, sizeof size.first, h);
  return fnv1a(&size.second, sizeof size.second, h);
}

std::optional<std::string> readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fourBytesPerPixel(std::uint32_t format) {
  return SDL_ISPIXELFORMAT_PACKED(format) && SDL_BYTESPERPIXEL(format) == 4;
}

}  // namespace

RasterStore::RasterStore(fs::path folder, Warn warn)
    : folder_(std::move(folder)), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
}

fs::path RasterStore::fileOf(const std::string& image) const {
  // Names come from the content: kept to plain characters, the whole name's hash keeping
  // two names apart that plain characters alone would not.
  std::string name;
  for (const char c : image) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    name.push_back(plain ? c : '_');
  }
  char tag[20];
  std::snprintf(tag, sizeof tag, "-%016llx",
                static_cast<unsigned long long>(fnv1a(image.data(), image.size())));
  return folder_ / (name + tag + ".pixels");
}

RasterPicture RasterStore::picture(const std::string& contentRoot, const std::string& image,
                                   float scale, int maxW, int maxH) const {
  const fs::path svg = image.ends_with(".svg")
                           ? fs::path(contentRoot) / "sprites" / image
                           : fs::path(contentRoot) / "sprites" / (image + ".svg");
  std::optional<std::string> text;
  if (!folder_.empty() && !image.ends_with(".png")) text = readText(svg);
  const auto natural = text ? svgAttributeSize(*text) : std::nullopt;
  if (!natural) return rasterisePicture(contentRoot, image, scale, maxW, maxH);

  const std::uint64_t key = keyOf(*text, rasterSize(*natural, scale, maxW, maxH));
  const fs::path file = fileOf(image);
  RasterPicture out;
  out.surface = read(file, key);
  if (out.surface) return out;
  // What the store keeps is what a run opens with: its first frame waits for it.
  out = rasterisePicture(contentRoot, image, scale, maxW, maxH, BandPace::AllAtOnce);
  if (out.surface && !out.bitmap) write(file, key, out.surface.get());
  return out;
}

SurfacePtr RasterStore::read(const fs::path& file, std::uint64_t key) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;  // not stored yet
  // A file out of date (another drawing, size or version) is a plain miss; one that is not
  // what it claims is damaged, and said so.
  auto damaged = [&](const char* why) {
    warn_("picture store: " + file.string() + " is damaged (" + why + "); drawing it again");
    return nullptr;
  };
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
      std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
    return damaged("not a picture file");
  if (h.version != kVersion || h.key != key) return nullptr;
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide ||
      !fourBytesPerPixel(h.format))
    return damaged("impossible size or pixel format");
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, h.format));
  if (!s) return nullptr;
  const auto row = static_cast<std::streamsize>(h.width) * 4;
  auto* pixels = static_cast<char*>(s->pixels);
  if (s->pitch == row) {
    if (!in.read(pixels, row * h.height)) return damaged("cut short");
  } else {
    for (int y = 0; y < h.height; ++y) {
      if (!in.read(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch, row))
        return damaged("cut short");
    }
  }
  if (in.peek() != std::char_traits<char>::eof()) return damaged("longer than its pixels");
  return s;
}

void RasterStore::write(const fs::path& file, std::uint64_t key, SDL_Surface* surface) const {
  if (!fourBytesPerPixel(surface->format->format)) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // Written beside and renamed over: a reader sees the old file or the whole new one. The
  // name of the part is the writer's own, two games started at once writing side by side.
  const auto writer = std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
                      (static_cast<std::size_t>(std::random_device{}()) << 16);
  const fs::path part = file.string() + "." + std::to_string(writer) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.key = key;
    h.width = surface->w;
    h.height = surface->h;
    h.format = surface->format->format;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    const auto row = static_cast<std::streamsize>(surface->w) * 4;
    const auto* pixels = static_cast<const char*>(surface->pixels);
    for (int y = 0; y < surface->h && out; ++y)
      out.write(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
    if (!out) {
      out.close();
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, file, ec);
  if (ec) fs::remove(part, ec);
}

}  // namespace tc
