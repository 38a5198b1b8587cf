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

// Half the world a target of this many pixels shows, each way: the 16:9 frame's 8.9 x 5
// or more on the long side.
inline Point2 viewHalfExtent(float width, float height) {
  const float ppu = pixelsPerUnit(width, height);
  if (ppu <= 0) return {kViewWidth / 2, kViewHeight / 2};
  return {width / ppu / 2, height / ppu / 2};
}

struct WindowSize {
  int width = 1280, height = 720;
};

// The window a desktop opens: 16:9, as large as fits in 85 % of the usable screen, never
// above 1920x1080 nor below 640x360 (a tiny or unknown screen gets 1280x720).
inline WindowSize initialWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth < 640 || usableHeight < 360) return {};
  const float fit = std::min(usableWidth * 0.85f / 16.0f, usableHeight * 0.85f / 9.0f);
  const float units = std::clamp(fit, 40.0f, 120.0f);
  return {static_cast<int>(units) * 16, static_cast<int>(units) * 9};
}

}  // namespace tc
