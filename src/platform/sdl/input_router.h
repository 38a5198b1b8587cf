#pragma once
// Mouse, touch and keys from SDL, for the window's frame loop.
#include <SDL.h>

#include <set>

#include "platform/core/engine_io.h"
#include "platform/sdl/screen_mapping.h"

namespace tc {

// Turns mouse, touch and keys into the engine's one pointer, second touch and back key.
class InputRouter {
 public:
  InputRouter(EngineIO& engine, SDL_Window* window) : engine_(engine), window_(window) {}

  void handle(const SDL_Event& ev);

  // Focus lost or app sent to the background: nothing may stay held, or a drag
  // would hang on an object the child can no longer let go of.
  void releaseAll();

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

}  // namespace tc
