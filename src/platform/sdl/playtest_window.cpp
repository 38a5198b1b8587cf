#include "platform/sdl/playtest_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/core/engine_io.h"
#include "platform/core/frame_trace.h"
#include "platform/core/png_band_writer.h"
#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {
namespace {

constexpr const char* kMarker = "ui/finger_marker";
constexpr float kMarkerSize = 0.62f;   // world units: a fingertip
constexpr double kMaxBehind = 0.25;    // after a stall, pace from now rather than rush
constexpr double kUploadBudgetMs = 6;  // of a frame, turning rasterised pictures into textures
constexpr int kReadRows = 64;          // of the window read back at a time for a screenshot

}  // namespace

struct PlaytestWindow::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<PictureRasteriser> rasteriser;
  std::unique_ptr<SpriteRenderer> sprites;
  std::string error;
  bool closed = false;
  Uint64 next = 0;                        // performance counter at which the next step is due
  std::unique_ptr<PngBandWriter> writer;  // the last screenshot being written
};

PlaytestWindow::PlaytestWindow(std::string contentRoot, bool fullScreen)
    : s_(std::make_unique<State>()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    s_->error = std::string("cannot start video: ") + SDL_GetError();
    return;
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = initialWindowSize(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s_->window = SDL_CreateWindow("Tiny Chef playtest", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!s_->window) {
    s_->error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  s_->renderer =
      SDL_CreateRenderer(s_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!s_->renderer) s_->renderer = SDL_CreateRenderer(s_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!s_->renderer) {
    s_->error = std::string("cannot make a renderer: ") + SDL_GetError();
    return;
  }
  s_->rasteriser = std::make_unique<PictureRasteriser>(contentRoot);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(s_->renderer, &info) == 0)
    s_->rasteriser->limitSize(info.max_texture_width, info.max_texture_height);
  s_->sprites = std::make_unique<SpriteRenderer>(s_->renderer, std::move(contentRoot), nullptr,
                                                 s_->rasteriser.get());
}

PlaytestWindow::~PlaytestWindow() {
  finishWrites(nullptr);
  s_->sprites.reset();
  s_->rasteriser.reset();
  if (s_->renderer) SDL_DestroyRenderer(s_->renderer);
  if (s_->window) SDL_DestroyWindow(s_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool PlaytestWindow::ok() const {
  return s_->sprites != nullptr;
}

const std::string& PlaytestWindow::error() const {
  return s_->error;
}

void PlaytestWindow::setMaskUse(std::function<unsigned(const std::string&)> use) {
  if (ok()) s_->sprites->setMaskUse(std::move(use));
}

bool PlaytestWindow::ready(const std::vector<std::string>& images) const {
  return !ok() || s_->sprites->ready(images);
}

bool PlaytestWindow::show(const DrawList& list, const std::vector<std::string>& hold,
                          float pointerX, float pointerY, bool held) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The script plays; the person watching can only close the window.
    if (ev.type == SDL_QUIT) s_->closed = true;
  }
  if (s_->closed || !ok()) return false;

  DrawList shown = list;
  shown.items.push_back({kMarker, pointerX, pointerY, kMarkerSize, kMarkerSize, 0,
                         Color{1, 1, 1, held ? 1.0f : 0.6f}});
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s_->renderer, &w, &h);
  if (std::find(hold.begin(), hold.end(), kMarker) == hold.end()) {
    std::vector<std::string> withMarker = hold;
    withMarker.emplace_back(kMarker);
    s_->sprites->want(withMarker, w, h);
  } else {
    s_->sprites->want(hold, w, h);
  }
  {
    const TraceSpan span("pump");
    s_->sprites->pump(kUploadBudgetMs);
  }
  s_->sprites->draw(shown, w, h);
  {
    // A GL renderer draws the frame when it is presented; a software GL takes milliseconds
    // over it, which would make the frame late. Reading a pixel back has it drawn now.
    const TraceSpan span("finish");
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(s_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
  // The wait for the step's time comes after all of the frame's work (the step itself, a
  // scene's load, uploads, a screenshot and the drawing), so that it is shown on time.
  waitForStep();
  {
    const TraceSpan span("present");
    SDL_RenderPresent(s_->renderer);
  }
  return true;
}

void PlaytestWindow::waitForStep() {
  // Real time: one step every 1/60 s whether or not the renderer waits for the display.
  const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  if (s_->next == 0 || now > s_->next + static_cast<Uint64>(kMaxBehind * freq)) {
    s_->next = now;
  } else if (s_->next > now) {
    const double left = static_cast<double>(s_->next - now) / freq;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  }
  s_->next += static_cast<Uint64>(kStep * freq);
}

bool PlaytestWindow::screenshot(const DrawList& list, const std::string& pngPath,
                                std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!ok()) return fail(s_->error);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s_->renderer, &w, &h);
  s_->sprites->draw(list, w, h);
  // One write at a time; the last took a fraction of a frame, long since done.
  if (!finishWrites(error)) return false;
  auto writer = std::make_unique<PngBandWriter>(pngPath, w, h, 3);
  if (!writer->ok()) return fail(writer->error());
  {
    // Band by band, each handed to the writer as soon as it is read, which compresses and
    // frees it about as fast as the next is read: a whole window's pixels are never held.
    // The window is opaque: red, green and blue are all it holds.
    const TraceSpan span("shot-read");
    const auto pitch = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; y += kReadRows) {
      const int rows = std::min(kReadRows, h - y);
      PngBandWriter::Band band{
          // Not zeroed: the read fills every byte (the web's library has no
          // make_unique_for_overwrite).
          std::unique_ptr<std::uint8_t[]>(new std::uint8_t[pitch * static_cast<std::size_t>(rows)]),
          rows, pitch};
      const SDL_Rect area{0, y, w, rows};
      if (SDL_RenderReadPixels(s_->renderer, &area, SDL_PIXELFORMAT_RGB24, band.rows.get(),
                               static_cast<int>(pitch)) != 0) {
        writer->abandon();
        std::remove(pngPath.c_str());  // not left cut short
        return fail(std::string("cannot read the window: ") + SDL_GetError());
      }
      writer->add(std::move(band));
    }
    writer->close();
  }
  s_->writer = std::move(writer);
  // Drawn and read back, it is shown as a frame of its own (without the finger): drawing the
  // next step on top of this one would make that step late. The file is finished beside the
  // play, which goes on in real time; a failure to write it is reported by finishWrites().
  waitForStep();
  SDL_RenderPresent(s_->renderer);
  return true;
}

bool PlaytestWindow::finishWrites(std::string* error) {
  if (!s_->writer) return true;
  const bool written = s_->writer->wait();
  if (!written && error) *error = s_->writer->error();
  s_->writer.reset();
  return written;
}

}  // namespace tc
