#include "platform/sdl/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

#include "platform/core/frame_trace.h"
#include "platform/sdl/input_router.h"
#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sprite_renderer.h"
#include "platform/sdl/window_memory.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace tc {

void SdlWindowControl::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (applying_) apply();
}

void SdlWindowControl::quit(int code) {
  quit_ = true;
  code_ = code;
}

void SdlWindowControl::apply() {
  applying_ = true;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
}

namespace {

#ifdef __EMSCRIPTEN__
constexpr auto kEngineLaunch = std::launch::deferred;  // one thread in the browser
#else
constexpr auto kEngineLaunch = std::launch::async;
#endif

// Turning rasterised pictures into textures takes at most this much of a frame.
constexpr double kUploadBudgetMs = 6;
constexpr int kMaxStepsPerFrame = 5;   // a slow frame loses time rather than spiralling
constexpr double kMaxFrameGap = 0.25;  // after a stall (suspend, debugger) do not fast-forward
constexpr double kVsyncSnap = 0.0002;  // a frame this close to one step counts as one step

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
// The game takes no typed text, so the input method needs no compose table: reading the
// locale's (thousands of lines, a character at a time, each read locked once the process has
// threads) was the largest part of starting video. Named only while video starts, unless
// the user names one; links opened later start their programs without it.
class NoComposeTable {
 public:
  NoComposeTable() : set_(std::getenv("XCOMPOSEFILE") == nullptr) {
    if (set_) setenv("XCOMPOSEFILE", "/dev/null", 0);
  }
  ~NoComposeTable() { release(); }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;
  // Called once no other thread of ours reads the environment.
  void release() {
    if (set_) unsetenv("XCOMPOSEFILE");
    set_ = false;
  }

 private:
  bool set_;
};
#else
struct NoComposeTable {
  void release() {}
};
#endif

// SDL's video, events and (when there is a device) audio, for as long as the window lives.
class SdlVideo {
 public:
  SdlVideo() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse must not also arrive as a finger
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    up_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!up_) {
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot start video: %s", SDL_GetError());
      return;
    }
    // The game plays on without sound; the audio service reports that itself.
    audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  ~SdlVideo() {
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  [[nodiscard]] bool up() const { return up_; }

 private:
  bool up_ = false;
  bool audioUp_ = false;
};

#ifdef __EMSCRIPTEN__
WindowSize freshWindowSize() {
  return web::canvasSize();  // the page sizes the canvas
}
WindowMemory windowMemory(const WindowOptions&) {
  return WindowMemory(nullptr);  // the browser places the canvas
}
#else
WindowSize freshWindowSize() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  return initialWindowSize(usable.w, usable.h);
}
WindowMemory windowMemory(const WindowOptions& options) {
  return WindowMemory(options.prefs);
}
#endif

SDL_Window* openWindow(const WindowOptions& options, WindowMemory& memory) {
  const WindowSize size = freshWindowSize();
  const WindowPlacement place = memory.opening(size.width, size.height);
  // The renderer draws no depth: without a depth buffer the driver neither allocates nor
  // clears one the window's size.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen || place.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("Tiny Chef", place.rect.x, place.rect.y, place.rect.w, place.rect.h, flags);
  if (!window) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  return window;
}

// The first scene's pictures rasterise on the workers while the renderer is made. Only
// what the first frame draws: the rest of the scene's pictures follow it, so that they
// take no time from the renderer being made.
void prepareFirstFrame(const EngineIO& engine, const WindowOptions& options, WindowSize size) {
  if (!options.rasteriser || !options.pictures) return;
  const int bucket =
      scaleBucket(displayScale(static_cast<float>(size.width), static_cast<float>(size.height)));
  for (const DrawItem& item : engine.drawList().items) {
    if (item.tint.a > 0) options.rasteriser->request(item.image, bucket, true);
  }
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    SDL_Log("no accelerated renderer (%s); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot make a renderer: %s", SDL_GetError());
  }
  return renderer;
}

// Whether presenting waits for the display, so that the loop need not wait itself.
bool pacedByDisplay([[maybe_unused]] const SDL_RendererInfo& info) {
#ifdef __EMSCRIPTEN__
  return true;  // the browser paces the frames; a delay would only block it
#else
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#endif
}

// What the frames keep between calls. It lives on the heap: in a browser the frames go on
// after runWindow has left (web::runFrames), so it may hold nothing on that stack.
class FrameLoop {
 public:
  FrameLoop(EngineIO& engine, const WindowOptions& options, SDL_Window* window,
            SDL_Renderer* renderer, bool vsync, WindowMemory memory)
      : engine_(engine),
        control_(options.control),
        window_(window),
        renderer_(renderer),
        vsync_(vsync),
        sprites_(renderer, options.contentRoot, {}, options.rasteriser),
        input_(engine, window),
        memory_(memory),
        pictures_(options.pictures) {}

  // One pass of events, fixed steps and drawing; false once the game is over.
  bool frame() {
    if (!pumpEvents() || quitting()) return false;
    runSteps();
    if (quitting()) return false;
    if (offScreen()) {
#ifndef __EMSCRIPTEN__
      SDL_Delay(10);  // nothing to show, and no vsync to pace us (a browser paces itself)
#endif
      return true;
    }
    draw();
    return true;
  }

  [[nodiscard]] int exitCode() const {
    return control_ && control_->quitRequested() ? control_->exitCode() : engine_.exitCode();
  }
  void saveWindow() const {
    memory_.save(window_);
  }
  SpriteRenderer& sprites() {
    return sprites_;
  }

 private:
  [[nodiscard]] bool quitting() const {
    return engine_.quitRequested() || (control_ && control_->quitRequested());
  }

  // False when the window is closed.
  bool pumpEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      memory_.observe(window_, ev);
      if (const Presence p = presenceChange(ev); p != Presence::Unchanged) setPresence(p);
      if (ev.type == SDL_QUIT) return false;
      handle(ev);
    }
    return true;
  }

  // Off the screen nothing runs; back on it, the clock starts afresh so that the time away
  // is neither skipped nor made up in a burst of steps.
  void setPresence(Presence p) {
    away_ = p == Presence::Away;
    if (away_) {
      input_.releaseAll();
      engine_.pause();
    } else {
      engine_.resume();
      prev_ = SDL_GetPerformanceCounter();
      acc_ = 0;
    }
  }

  void handle(const SDL_Event& ev) {
    if (ev.type == SDL_KEYDOWN && ev.key.repeat == 0 &&
        ev.key.keysym.scancode == SDL_SCANCODE_F11) {
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      input_.releaseAll();  // the game plays on: another window in front is no pause
    } else if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
      sprites_.clearCache();  // the textures went with the device
    } else {
      input_.handle(ev);
    }
  }

  // As many fixed steps as the time since the last frame holds, within limits.
  void runSteps() {
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - prev_) / freq_;
    prev_ = now;
    dt = std::min(dt, kMaxFrameGap);
    if (std::abs(dt - kStep) < kVsyncSnap) dt = kStep;
    acc_ += dt;
    int steps = 0;
    while (acc_ >= kStep && steps < kMaxStepsPerFrame && !quitting()) {
      engine_.step();
      acc_ -= kStep;
      ++steps;
    }
    if (acc_ >= kStep) acc_ = 0;
  }

  [[nodiscard]] bool offScreen() const {
    return away_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  }

  void draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Point2 view = viewHalfExtent(static_cast<float>(w), static_cast<float>(h));
    engine_.setView(view.x, view.y);
    const DrawList list = engine_.drawList();
    // The first frame takes what it draws as it comes; the rest of the scene's pictures
    // are asked for once it is up, so that they take no cores from its presenting.
    if (pictures_ && shown_) {
      sprites_.want(pictures_(list), w, h);
      sprites_.pump(kUploadBudgetMs);
    }
    // Without vsync the wait comes before the drawing, so that the steps and the uploads
    // are done in it and the frames are shown evenly.
    if (!vsync_) waitForNextStep();
    sprites_.draw(list, w, h);
    const TraceSpan span("present");
    SDL_RenderPresent(renderer_);
    shown_ = true;
  }

  // Until the step after those runSteps() ran is due.
  void waitForNextStep() const {
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - prev_) / freq_;
    const double left = kStep - acc_ - since;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  }

  EngineIO& engine_;
  SdlWindowControl* control_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  SpriteRenderer sprites_;
  InputRouter input_;
  WindowMemory memory_;
  std::function<std::vector<std::string>(const DrawList&)> pictures_;  // to hold each frame
  double freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 prev_ = SDL_GetPerformanceCounter();
  double acc_ = kStep;  // the first frame shows the scene as its scripts start it
  bool away_ = false;   // in the background: a phone forbids drawing there
  bool shown_ = false;  // a first frame has been presented
};

// Runs the frames until the game is over; the exit code.
int runFrames(std::unique_ptr<FrameLoop> loop, const WindowOptions& options) {
  if (options.spritesReady) options.spritesReady(&loop->sprites());
#ifdef __EMSCRIPTEN__
  FrameLoop& frames = *loop.release();                   // the page's frames own it from here
  web::runFrames([&frames] { return frames.frame(); });  // never returns
#else
  while (loop->frame()) {
  }
  loop->saveWindow();
  if (options.spritesReady) options.spritesReady(nullptr);
  return loop->exitCode();
#endif
}

}  // namespace

int runWindow(EngineIO& engine, const WindowOptions& options) {
  return runWindow([&engine] { return &engine; }, options);
}

int runWindow(const std::function<EngineIO*()>& makeEngine, const WindowOptions& options) {
  WindowMemory memory = windowMemory(options);  // read before the engine's thread starts
  NoComposeTable compose;                       // set before any thread of ours starts
  // The engine's thread asks for the first frame's pictures as soon as it has both the
  // scene and the window's size, while this one makes the renderer.
  std::promise<WindowSize> opened;
  std::future<EngineIO*> made =
      std::async(kEngineLaunch, [&makeEngine, &options, size = opened.get_future()]() mutable {
        EngineIO* engine = makeEngine();
        const WindowSize at = size.get();
        if (engine && at.width > 0) prepareFirstFrame(*engine, options, at);
        return engine;
      });
  std::optional<TraceSpan> span(std::in_place, "video");
  const SdlVideo video;
  span.emplace("open-window");
  SDL_Window* window = video.up() ? openWindow(options, memory) : nullptr;
  WindowSize at{0, 0};
  if (window) SDL_GetWindowSize(window, &at.width, &at.height);
  opened.set_value(at);
  span.emplace("renderer");
  SDL_Renderer* renderer = window ? makeRenderer(window) : nullptr;
  span.emplace("engine-wait");
  EngineIO* const engine = made.get();
  span.reset();
  compose.release();
  if (!renderer || !engine) {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (options.control) options.control->apply();
  if (options.rasteriser)
    options.rasteriser->limitSize(info.max_texture_width, info.max_texture_height);
  const int result = runFrames(
      std::make_unique<FrameLoop>(*engine, options, window, renderer, pacedByDisplay(info), memory),
      options);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return result;
}

}  // namespace tc
