// Sprite drawing costs: rasterising every picture cold, drawing them from the
// cache, and a busy 300-item frame, all on the software renderer at 1920x1080
// (on the wall clock: it draws on several threads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/screenshot.h"

namespace {

namespace fs = std::filesystem;

std::string contentRoot() {
  if (const char* env = std::getenv("TINYCHEF_CONTENT")) return env;
  return TC_CONTENT;
}

struct Sprite {
  std::string image;
  float width, height;  // world units at natural size
};

float svgAttr(const std::string& text, const std::string& attr) {
  const std::size_t tag = text.find("<svg");
  const std::size_t at = tag == std::string::npos ? tag : text.find(attr, tag);
  if (at == std::string::npos) return 162.0f;
  return std::max(1.0f, std::strtof(text.c_str() + at + attr.size(), nullptr));
}

// Every SVG under sprites/, read for its natural size by a rough scan of the
// <svg> tag (good enough to size the quads).
std::vector<Sprite> allSprites(const std::string& root) {
  std::vector<Sprite> out;
  const fs::path base = fs::path(root) / "sprites";
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(base, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    std::string rel = fs::relative(entry.path(), base).replace_extension().generic_string();
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.push_back({rel, svgAttr(text, " width=\"") / 108.0f, svgAttr(text, " height=\"") / 108.0f});
  }
  std::sort(out.begin(), out.end(),
            [](const Sprite& a, const Sprite& b) { return a.image < b.image; });
  return out;
}

tc::DrawList listOf(const std::vector<Sprite>& sprites, std::size_t count) {
  tc::DrawList list;
  for (std::size_t i = 0; i < count; ++i) {
    const Sprite& s = sprites[i % sprites.size()];
    tc::DrawItem item;
    item.image = s.image;
    // Spread over the view on a grid, some turned and some mirrored, like a busy scene.
    item.x = -8.0f + static_cast<float>(i % 20) * 0.84f;
    item.y = -4.5f + static_cast<float>((i / 20) % 12) * 0.8f;
    item.width = (i % 7 == 0 ? -1.0f : 1.0f) * s.width;
    item.height = s.height;
    item.rotation = static_cast<float>((i * 37) % 360);
    item.tint = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f};
    list.items.push_back(item);
  }
  return list;
}

void BM_RasteriseAllCold(benchmark::State& state) {
  const auto sprites = allSprites(contentRoot());
  if (sprites.empty()) {
    state.SkipWithError("no SVGs under content/sprites");
    return;
  }
  tc::OffscreenRenderer r(contentRoot(), 1920, 1080);
  if (!r.ok()) {
    state.SkipWithError(r.error().c_str());
    return;
  }
  const tc::DrawList list = listOf(sprites, sprites.size());
  for (auto _ : state) {
    r.clearCache();
    r.render(list, nullptr);
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
  state.counters["per_sprite_us"] = benchmark::Counter(
      static_cast<double>(sprites.size()) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RasteriseAllCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawAllCached(benchmark::State& state) {
  const auto sprites = allSprites(contentRoot());
  if (sprites.empty()) {
    state.SkipWithError("no SVGs under content/sprites");
    return;
  }
  tc::OffscreenRenderer r(contentRoot(), 1920, 1080);
  const tc::DrawList list = listOf(sprites, sprites.size());
  r.render(list, nullptr);  // warm the cache
  for (auto _ : state) r.render(list, nullptr);
  state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_DrawAllCached)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Draw300Items(benchmark::State& state) {
  const auto sprites = allSprites(contentRoot());
  if (sprites.empty()) {
    state.SkipWithError("no SVGs under content/sprites");
    return;
  }
  tc::OffscreenRenderer r(contentRoot(), 1920, 1080);
  const tc::DrawList list = listOf(sprites, 300);
  r.render(list, nullptr);
  for (auto _ : state) r.render(list, nullptr);
}
BENCHMARK(BM_Draw300Items)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
