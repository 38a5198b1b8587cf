#include "platform/sdl/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/engine.h"

extern "C" void tinychef_js_deps();  // web_library.js: JavaScript SDL needs

namespace tc::web {
namespace {

const Engine* attached = nullptr;
std::function<bool()> frameFn;
bool backDown = false;  // the browser's back stepped in: release the key after one frame
bool drawnOnce = false;
std::string reply;  // kept alive for the caller of the hook functions below

void pushBackKey(bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  ev.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&ev);
}

void onFrame(void*) {
  if (!frameFn()) {
    emscripten_cancel_main_loop();
    // Silence at once: nothing unwinds the audio device on the way out.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EM_ASM({
      if (Module.tinychefEnded) Module.tinychefEnded();
    });
    return;
  }
  if (backDown) {
    backDown = false;
    pushBackKey(false);
  }
  if (!drawnOnce) {
    drawnOnce = true;
    EM_ASM({
      if (Module.tinychefFirstFrame) Module.tinychefFirstFrame();
    });
  }
}

}  // namespace

WindowSize canvasSize() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 ||
      h < 1) {
    return {};
  }
  return {static_cast<int>(w), static_cast<int>(h)};
}

void runFrames(std::function<bool()> frame) {
  frameFn = std::move(frame);
  tinychef_js_deps();
  // 0: on the browser's animation frames; 1: this call does not return, so the caller's
  // stack (the engine, the renderer) stays as it is.
  emscripten_set_main_loop_arg(onFrame, nullptr, 0, 1);
  __builtin_unreachable();
}

void attachEngine(const Engine& engine) {
  attached = &engine;
}

}  // namespace tc::web

// What the page's script calls. Strings come back as JSON, owned here until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tinychef_back() {
  if (tc::web::backDown) return;  // one step back per frame, as a held key gives
  tc::web::backDown = true;
  tc::web::pushBackKey(true);
}

EMSCRIPTEN_KEEPALIVE const char* tinychef_scene() {
  const tc::Scene* s = tc::web::attached ? tc::web::attached->scene() : nullptr;
  tc::web::reply = s ? s->name : "";
  return tc::web::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tinychef_lines(int from) {
  nlohmann::json out = nlohmann::json::array();
  if (tc::web::attached) {
    const auto& lines = tc::web::attached->logLines();
    for (std::size_t i = from > 0 ? static_cast<std::size_t>(from) : 0; i < lines.size(); ++i)
      out.push_back(lines[i].text);
  }
  tc::web::reply = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return tc::web::reply.c_str();
}

// A world point in CSS pixels of the canvas (for things the overlay draws).
EMSCRIPTEN_KEEPALIVE const char* tinychef_point(float x, float y) {
  const tc::WindowSize size = tc::web::canvasSize();
  const tc::Point2 p =
      tc::worldToScreen({x, y}, static_cast<float>(size.width), static_cast<float>(size.height));
  tc::web::reply = nlohmann::json{{"x", p.x}, {"y", p.y}}.dump();
  return tc::web::reply.c_str();
}

// The grown-up check as the overlay holds it: open, and game seconds held so far.
EMSCRIPTEN_KEEPALIVE const char* tinychef_gate() {
  nlohmann::json out{{"open", false}, {"held", 0.0}, {"hold", tc::Overlay::kGateHold}};
  if (tc::web::attached) {
    const tc::Overlay& overlay = tc::web::attached->overlay();
    out["open"] = overlay.gateOpen();
    out["held"] = overlay.gateHeld();
  }
  tc::web::reply = out.dump();
  return tc::web::reply.c_str();
}

// A kept preference, or null when there is none.
EMSCRIPTEN_KEEPALIVE const char* tinychef_pref(const char* key) {
  tc::web::reply = "null";
  const tc::Preferences* prefs = tc::web::attached ? tc::web::attached->prefs() : nullptr;
  if (!prefs || !key) return tc::web::reply.c_str();
  // Two different fallbacks tell a missing key from a kept one.
  const int a = prefs->getInt(key, 0);
  if (a == 0 && prefs->getInt(key, 1) == 1) return tc::web::reply.c_str();
  tc::web::reply = std::to_string(a);
  return tc::web::reply.c_str();
}

// The active object's collider, else its sprite, in CSS pixels of the canvas.
EMSCRIPTEN_KEEPALIVE const char* tinychef_rect(const char* name) {
  tc::web::reply = "null";
  if (!tc::web::attached || !name) return tc::web::reply.c_str();
  const tc::GameObject* o = tc::web::attached->find(name);
  if (!o) return tc::web::reply.c_str();
  tc::Bounds b = o->collider ? o->colliderBounds() : o->spriteBounds();
  if (b.empty) b = o->spriteBounds();
  if (b.empty) return tc::web::reply.c_str();
  const tc::WindowSize size = tc::web::canvasSize();
  const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const tc::Point2 topLeft = tc::worldToScreen({b.minX, b.maxY}, w, h);
  const tc::Point2 bottomRight = tc::worldToScreen({b.maxX, b.minY}, w, h);
  tc::web::reply = nlohmann::json{{"x", topLeft.x},
                                  {"y", topLeft.y},
                                  {"width", bottomRight.x - topLeft.x},
                                  {"height", bottomRight.y - topLeft.y}}
                       .dump();
  return tc::web::reply.c_str();
}
}
