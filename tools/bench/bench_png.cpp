// Writing a 1080p screenshot: the game's own band-at-a-time PNG writer against SDL_image's
// saver (libpng at its default level), as the window's screenshots were written before, and
// the file each makes. TINYCHEF_BENCH_SHOT names a PNG to write instead of a drawn frame
// (a playthrough's screenshot is the real thing).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/png_rows.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/screenshot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBand = 64;  // rows, as the window is read back

std::string contentRoot() {
  if (const char* env = std::getenv("TINYCHEF_CONTENT")) return env;
  return TC_CONTENT;
}

// The kitchen with a shelf of pictures on it, or the file TINYCHEF_BENCH_SHOT names; RGB.
SDL_Surface* screenshotPixels() {
  SDL_Surface* rgba = nullptr;
  if (const char* path = std::getenv("TINYCHEF_BENCH_SHOT")) {
    const tc::ImageLibrary* img = tc::imageLibrary();
    rgba = img ? img->load(path) : nullptr;
  } else {
    tc::OffscreenRenderer r(contentRoot(), 1920, 1080);
    tc::DrawList list;
    list.items.push_back({"frame/kitchen_bg", 0, 0, 20, 11, 0, {1, 1, 1, 1}});
    for (int i = 0; i < 12; ++i) {
      list.items.push_back({i % 2 ? "ui/btn_home" : "ui/finger_marker",
                            -7.0f + 1.3f * i,
                            -2.5f,
                            1.2f,
                            1.2f,
                            0,
                            {1, 1, 1, 1}});
    }
    tc::Image frame;
    if (!r.ok() || !r.render(list, &frame)) return nullptr;
    rgba =
        SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (rgba) {
      for (int y = 0; y < frame.height; ++y)
        std::memcpy(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                    &frame.pixels[static_cast<std::size_t>(y) * frame.width],
                    static_cast<std::size_t>(frame.width) * 4);
    }
  }
  if (!rgba) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(rgba);
  return rgb;
}

std::string outPath() {
  return (fs::temp_directory_path() / ("tc_bench_png_" + std::to_string(getpid()) + ".png"))
      .string();
}

void BM_OwnWriter(benchmark::State& state) {
  SDL_Surface* shot = screenshotPixels();
  if (!shot) {
    state.SkipWithError("no screenshot to write");
    return;
  }
  const std::string path = outPath();
  const auto* pixels = static_cast<const std::uint8_t*>(shot->pixels);
  for (auto _ : state) {
    tc::PngRowWriter png(path, shot->w, shot->h, 3);
    for (int y = 0; y < shot->h; y += kBand) {
      png.addRows(pixels + static_cast<std::ptrdiff_t>(y) * shot->pitch,
                  std::min(kBand, shot->h - y), static_cast<std::size_t>(shot->pitch));
    }
    if (!png.finish()) state.SkipWithError(png.error().c_str());
  }
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
  fs::remove(path);
  SDL_FreeSurface(shot);
}
BENCHMARK(BM_OwnWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: from RGBA, as the window's screenshots were; 0: from RGB, as the game's writer is.
void BM_SdlImageSavePng(benchmark::State& state) {
  SDL_Surface* rgb = screenshotPixels();
  const tc::ImageLibrary* img = tc::imageLibrary();
  if (!rgb || !img) {
    state.SkipWithError("no screenshot to write, or no SDL_image");
    if (rgb) SDL_FreeSurface(rgb);
    return;
  }
  SDL_Surface* shot = rgb;
  if (state.range(0) == 1) {
    shot = SDL_ConvertSurfaceFormat(rgb, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rgb);
  }
  const std::string path = outPath();
  for (auto _ : state) {
    if (img->savePng(shot, path.c_str()) != 0) state.SkipWithError(SDL_GetError());
  }
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
  fs::remove(path);
  SDL_FreeSurface(shot);
}
BENCHMARK(BM_SdlImageSavePng)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
