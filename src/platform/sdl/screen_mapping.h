#pragma once
// World <-> window pixels. The view is 10 world units tall at 1920x1080 logical
// pixels; a window of another shape keeps the same scale on its short side and
// shows more world on the long one (no bars: the backgrounds run past the view).
#include <algorithm>

#include "platform/core/vec.h"

namespace tc {

constexpr float kLogicalWidth = 1920.0f;
constexpr float kLogicalHeight = 1080.0f;

struct Point2 {
  float x = 0, y = 0;
};

// Pixels per logical pixel for a window or render target of this size.
inline float displayScale(float width, float height) {
  return std::min(width / kLogicalWidth, height / kLogicalHeight);
}

// Pixels per world unit.
inline float pixelsPerUnit(float width, float height) {
  return kPixelsPerUnit * displayScale(width, height);
}

inline Point2 worldToScreen(Point2 world, float width, float height) {
  const float ppu = pixelsPerUnit(width, height);
  return {width / 2 + world.x * ppu, height / 2 - world.y * ppu};
}

inline Point2 screenToWorld(Point2 screen, float width, float height) {
  const float ppu = pixelsPerUnit(width, height);
  if (ppu <= 0) return {};  // a zero-sized (minimised) window
  return {(screen.x - width / 2) / ppu, (height / 2 - screen.y) / ppu};
}

}  // namespace tc
