#pragma once
// The game inside a browser page (emscripten builds only): the browser drives the
// frames, the page sizes the canvas, and a small hook lets the page and its tests
// see the engine.
#include <functional>
#include <string>

#include "platform/sdl/screen_mapping.h"

namespace tc {
class Engine;
}

namespace tc::web {

// The canvas's size in CSS pixels, as the page lays it out.
WindowSize canvasSize();

// Calls `frame` on every animation frame until it returns false, then tells the page
// that the game has ended. Never returns: the browser owns the loop from here.
[[noreturn]] void runFrames(std::function<bool()> frame);

// Lets the page's hook read this engine (scene, log lines, object rectangles).
void attachEngine(const Engine& engine);

}  // namespace tc::web
