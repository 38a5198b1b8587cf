#include "platform/sdl/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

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
  apply();
}

void SdlWindowControl::quit(int code) {
  quit_ = true;
  code_ = code;
}

void SdlWindowControl::apply() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
}

namespace {

// Turning rasterised pictures into textures takes at most this much of a frame.
constexpr double kUploadBudgetMs = 6;
constexpr int kMaxStepsPerFrame = 5;   // a slow frame loses time rather than spiralling
constexpr double kMaxFrameGap = 0.25;  // after a stall (suspend, debugger) do not fast-forward
constexpr double kVsyncSnap = 0.0002;  // a frame this close to one step counts as one step

bool isBackKey(SDL_Scancode s) {
  return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_BACKSPACE || s == SDL_SCANCODE_AC_BACK;
}

// Turns mouse, touch and keys into the engine's one pointer, second touch and back key.
class InputRouter {
 public:
  InputRouter(EngineIO& engine, SDL_Window* window) : engine_(engine), window_(window) {}

  void handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthesized mouse events; the finger events carry them.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (mouseDown_ || fingerDown_) break;
        mouseDown_ = true;
        down(fromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (!mouseDown_) break;
        mouseDown_ = false;
        up(fromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        move(fromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
      case SDL_FINGERDOWN:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (!fingerDown_ && !mouseDown_ && others_.empty()) {
          fingerDown_ = true;
          primary_ = ev.tfinger.fingerId;
          down(fromFinger(ev.tfinger.x, ev.tfinger.y));
        } else if (!(fingerDown_ && ev.tfinger.fingerId == primary_)) {
          others_.insert(ev.tfinger.fingerId);
          if (others_.size() == 1) engine_.secondTouch(true);
        }
        break;
      case SDL_FINGERMOTION:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (fingerDown_ && ev.tfinger.fingerId == primary_)
          move(fromFinger(ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (fingerDown_ && ev.tfinger.fingerId == primary_) {
          fingerDown_ = false;
          up(fromFinger(ev.tfinger.x, ev.tfinger.y));
        } else if (others_.erase(ev.tfinger.fingerId) != 0 && others_.empty()) {
          engine_.secondTouch(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (ev.key.repeat != 0) break;
        if (ev.key.keysym.scancode == SDL_SCANCODE_LSHIFT ||
            ev.key.keysym.scancode == SDL_SCANCODE_RSHIFT) {
          // A desktop has one pointer: Shift stands in for the grown-up's second finger.
          engine_.secondTouch(ev.type == SDL_KEYDOWN);
          break;
        }
        if (!isBackKey(ev.key.keysym.scancode)) break;
        const bool pressed = ev.type == SDL_KEYDOWN;
        const bool wasHeld = !backHeld_.empty();
        if (pressed) {
          backHeld_.insert(ev.key.keysym.scancode);
        } else {
          backHeld_.erase(ev.key.keysym.scancode);
        }
        if (wasHeld != !backHeld_.empty()) engine_.backKey(pressed);
        break;
      }
      default:
        break;
    }
  }

  // Focus lost or app sent to the background: nothing may stay held, or a drag
  // would hang on an object the child can no longer let go of.
  void releaseAll() {
    if (mouseDown_ || fingerDown_) {
      mouseDown_ = fingerDown_ = false;
      up(last_);
    }
    if (!others_.empty()) {
      others_.clear();
      engine_.secondTouch(false);
    }
    if (!backHeld_.empty()) {
      backHeld_.clear();
      engine_.backKey(false);
    }
  }

 private:
  Point2 fromWindow(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return screenToWorld({x, y}, static_cast<float>(w), static_cast<float>(h));
  }
  Point2 fromFinger(float nx, float ny) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return screenToWorld({nx * static_cast<float>(w), ny * static_cast<float>(h)},
                         static_cast<float>(w), static_cast<float>(h));
  }
  void down(Point2 p) {
    last_ = p;
    engine_.pointerDown(p.x, p.y);
  }
  void move(Point2 p) {
    last_ = p;
    engine_.pointerMove(p.x, p.y);
  }
  void up(Point2 p) {
    last_ = p;
    engine_.pointerUp(p.x, p.y);
  }

  EngineIO& engine_;
  SDL_Window* window_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID primary_ = 0;
  std::set<SDL_FingerID> others_;
  std::set<SDL_Scancode> backHeld_;
  Point2 last_;
};

}  // namespace

int runWindow(EngineIO& engine, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse must not also arrive as a finger
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot start video: %s", SDL_GetError());
    return 1;
  }
  // The game plays on without sound; the audio service reports that itself.
  const bool audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

#ifdef __EMSCRIPTEN__
  const WindowSize size = web::canvasSize();  // the page sizes the canvas
  WindowMemory memory(nullptr);               // and the browser places it
#else
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = initialWindowSize(usable.w, usable.h);
  WindowMemory memory(options.prefs);
#endif
  const WindowPlacement place = memory.opening(size.width, size.height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen || place.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("Tiny Chef", place.rect.x, place.rect.y, place.rect.w, place.rect.h, flags);
  if (!window) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open a window: %s", SDL_GetError());
    if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  if (options.rasteriser && options.pictures) {
    // The first scene's pictures rasterise on the workers while the renderer is made.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int bucket = scaleBucket(displayScale(static_cast<float>(w), static_cast<float>(h)));
    // Only what the first frame draws: the rest of the scene's pictures follow it, so that
    // they take no time from the renderer being made.
    for (const DrawItem& item : engine.drawList().items) {
      if (item.tint.a > 0) options.rasteriser->request(item.image, bucket);
    }
  }

  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    SDL_Log("no accelerated renderer (%s); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot make a renderer: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
#ifdef __EMSCRIPTEN__
  bool vsync = true;  // the browser paces the frames; a delay would only block it
#else
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#endif
  if (options.control) options.control->apply();

  int result = 0;
  {
    // What the frames keep between calls, on the heap: in a browser they go on after
    // this function has left (web::runFrames), so they may hold nothing on its stack.
    struct Loop {
      SpriteRenderer sprites;
      InputRouter input;
      WindowMemory memory;
      Uint64 prev = SDL_GetPerformanceCounter();
      double acc = kStep;  // the first frame shows the scene as its scripts start it
      bool away = false;   // in the background: a phone forbids drawing there
      std::function<std::vector<std::string>(const DrawList&)> pictures;  // to hold each frame
    };
    if (options.rasteriser)
      options.rasteriser->limitSize(info.max_texture_width, info.max_texture_height);
    auto owned = std::unique_ptr<Loop>(
        new Loop{SpriteRenderer(renderer, options.contentRoot, {}, options.rasteriser),
                 InputRouter(engine, window), memory, SDL_GetPerformanceCounter(), kStep, false,
                 options.pictures});
    if (options.spritesReady) options.spritesReady(&owned->sprites);
    const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
    SdlWindowControl* control = options.control;
    auto quitting = [&engine, control] {
      return engine.quitRequested() || (control && control->quitRequested());
    };

    // One pass of events, fixed steps and drawing; false once the game is over.
    auto frame = [&engine, &loop = *owned, quitting, window, renderer, vsync, freq]() -> bool {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        loop.memory.observe(window, ev);
        if (const Presence p = presenceChange(ev); p != Presence::Unchanged) {
          // Off the screen nothing runs; back on it, the clock starts afresh so that the
          // time away is neither skipped nor made up in a burst of steps.
          loop.away = p == Presence::Away;
          if (loop.away) {
            loop.input.releaseAll();
            engine.pause();
          } else {
            engine.resume();
            loop.prev = SDL_GetPerformanceCounter();
            loop.acc = 0;
          }
        }
        if (ev.type == SDL_QUIT) return false;
        if (ev.type == SDL_KEYDOWN && ev.key.repeat == 0 &&
            ev.key.keysym.scancode == SDL_SCANCODE_F11) {
          const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          loop.input.releaseAll();  // the game plays on: another window in front is no pause
        } else if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
          loop.sprites.clearCache();  // the textures went with the device
        } else {
          loop.input.handle(ev);
        }
      }
      if (quitting()) return false;

      const Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - loop.prev) / freq;
      loop.prev = now;
      dt = std::min(dt, kMaxFrameGap);
      if (std::abs(dt - kStep) < kVsyncSnap) dt = kStep;
      loop.acc += dt;
      int steps = 0;
      while (loop.acc >= kStep && steps < kMaxStepsPerFrame && !quitting()) {
        engine.step();
        loop.acc -= kStep;
        ++steps;
      }
      if (loop.acc >= kStep) loop.acc = 0;
      if (quitting()) return false;

      if (loop.away ||
          (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
#ifndef __EMSCRIPTEN__
        SDL_Delay(10);  // nothing to show, and no vsync to pace us (a browser paces itself)
#endif
        return true;
      }
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      const Point2 view = viewHalfExtent(static_cast<float>(w), static_cast<float>(h));
      engine.setView(view.x, view.y);
      const DrawList list = engine.drawList();
      if (loop.pictures) {
        loop.sprites.want(loop.pictures(list), w, h);
        loop.sprites.pump(kUploadBudgetMs);
      }
      loop.sprites.draw(list, w, h);
      SDL_RenderPresent(renderer);
      if (!vsync) {
        const double left = kStep - loop.acc;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
      }
      return true;
    };
#ifdef __EMSCRIPTEN__
    owned.release();        // the page's frames own it from here
    web::runFrames(frame);  // the browser calls it on every animation frame; never returns
#else
    while (frame()) {
    }
#endif
    result = options.control && options.control->quitRequested() ? options.control->exitCode()
                                                                 : engine.exitCode();
    owned->memory.save(window);
    if (options.spritesReady) options.spritesReady(nullptr);
  }

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return result;
}

}  // namespace tc
