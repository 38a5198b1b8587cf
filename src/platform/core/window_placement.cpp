#include "platform/core/window_placement.h"

#include <algorithm>

namespace tc {

namespace {
constexpr int kUnset = -1000000;  // no remembered position can be this
constexpr int kGrabHeight = 40;   // the band along the top that a title bar takes
constexpr int kGrabWidth = 100;   // this much of it on a display is enough to drag it back

int overlap(int a0, int a1, int b0, int b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

ScreenRect centredOn(const ScreenRect& d, int w, int h) {
  w = std::clamp(w, 1, std::max(1, d.w));
  h = std::clamp(h, 1, std::max(1, d.h));
  return {d.x + (d.w - w) / 2, d.y + (d.h - h) / 2, w, h};
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::read(const Preferences& prefs) {
  WindowPlacement p;
  p.rect = {prefs.getInt(kX, kUnset), prefs.getInt(kY, kUnset), prefs.getInt(kW, 0),
            prefs.getInt(kH, 0)};
  p.fullScreen = prefs.getInt(kFull, 0) != 0;
  // A hand-edited or half-written size must not open a window that cannot be seen.
  constexpr int kMaxSide = 1 << 15;
  if (p.rect.x == kUnset || p.rect.y == kUnset || p.rect.w < kMinWindowWidth ||
      p.rect.h < kMinWindowHeight || p.rect.w > kMaxSide || p.rect.h > kMaxSide ||
      p.rect.x < -kMaxSide || p.rect.x > kMaxSide || p.rect.y < -kMaxSide || p.rect.y > kMaxSide) {
    return std::nullopt;
  }
  return p;
}

void WindowPlacement::write(Preferences& prefs) const {
  const std::pair<const char*, int> values[] = {
      {kX, rect.x}, {kY, rect.y}, {kW, rect.w}, {kH, rect.h}, {kFull, fullScreen ? 1 : 0}};
  for (const auto& [key, value] : values) {
    if (prefs.getInt(key, kUnset) != value) prefs.setInt(key, value);
  }
}

WindowPlacement placeWindow(const std::optional<WindowPlacement>& remembered,
                            const std::vector<ScreenRect>& displays, int freshWidth,
                            int freshHeight) {
  const ScreenRect primary =
      displays.empty() ? ScreenRect{0, 0, freshWidth, freshHeight} : displays.front();
  if (!remembered) return {centredOn(primary, freshWidth, freshHeight), false};

  const ScreenRect& r = remembered->rect;
  for (const ScreenRect& d : displays) {
    const int grabbable = overlap(r.x, r.x + r.w, d.x, d.x + d.w);
    const bool topOnDisplay = overlap(r.y, r.y + kGrabHeight, d.y, d.y + d.h) > 0;
    if (grabbable >= std::min(kGrabWidth, r.w) && topOnDisplay) {
      // Still there: the same place, no larger than that display, pulled fully onto it.
      const int w = std::min(r.w, d.w), h = std::min(r.h, d.h);
      const int x = std::clamp(r.x, d.x, d.x + d.w - w);
      const int y = std::clamp(r.y, d.y, d.y + d.h - h);
      return {{x, y, w, h}, remembered->fullScreen};
    }
  }
  return {centredOn(primary, r.w, r.h), remembered->fullScreen};
}

}  // namespace tc
