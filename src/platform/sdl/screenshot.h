#pragma once
// Drawing without a window: SpriteRenderer on SDL's software renderer over a memory
// surface, the same code that draws the window. Used for the headless game's
// screenshots, for checking what the sprite renderer draws, and for benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"

namespace tc {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;  // row by row from the top
  [[nodiscard]] Rgba8 at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Keeps its picture cache between frames, so repeated screenshots are cheap.
class OffscreenRenderer {
 public:
  using Log = std::function<void(std::string)>;
  explicit OffscreenRenderer(std::string contentRoot, int width = 1920, int height = 1080,
                             Log log = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False (with error()) if the surface or renderer could not be made.
  [[nodiscard]] bool ok() const;
  [[nodiscard]] const std::string& error() const;

  // Draws the list; copies the pixels into `out` unless it is null.
  bool render(const DrawList& list, Image* out);
  // Draws the list and tells how bright (0..1, red) it is at a world point: 0 off the
  // output, nothing if it could not draw.
  std::optional<float> light(const DrawList& list, float x, float y);
  // Forgets every rasterised picture (the next frame rasterises again).
  void clearCache();
  bool savePng(const DrawList& list, const std::string& pngPath, std::string* error);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// One-off 1920x1080 PNG of a draw list.
bool saveScreenshot(const DrawList& list, const std::string& contentRoot,
                    const std::string& pngPath, std::string* error);

}  // namespace tc
