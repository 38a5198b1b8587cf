#pragma once
// Where the desktop window opens: where it was last time (size, position, full screen, kept
// in the preferences), unless that place is no longer on any display, as when the screen it
// was on has been unplugged; then it opens centred on the first display.
#include <optional>
#include <vector>

#include "platform/core/services.h"

namespace tc {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
  ScreenRect rect;  // the windowed size and position, also while full screen
  bool fullScreen = false;
  bool operator==(const WindowPlacement&) const = default;

  static constexpr const char* kX = "window_x";
  static constexpr const char* kY = "window_y";
  static constexpr const char* kW = "window_w";
  static constexpr const char* kH = "window_h";
  static constexpr const char* kFull = "window_full";

  // Nothing remembered (first launch, or a size that makes no sense): nullopt.
  static std::optional<WindowPlacement> read(const Preferences& prefs);
  // Writes only what changed: every write is a save of the whole file.
  void write(Preferences& prefs) const;
};

// The smallest window the game opens; the desktop may still let it be dragged smaller.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180;

// Where to open, given what was remembered, the usable area of each display (the first is the
// primary) and the size a fresh start would use. A remembered window keeps its place when
// enough of its top edge (where it is grabbed) lies on a display; otherwise it is centred on
// the first display. Either way it is shrunk to fit the display it opens on.
WindowPlacement placeWindow(const std::optional<WindowPlacement>& remembered,
                            const std::vector<ScreenRect>& displays, int freshWidth,
                            int freshHeight);

}  // namespace tc
