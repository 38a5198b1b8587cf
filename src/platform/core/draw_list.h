#pragma once
#include <string>
#include <vector>

#include "platform/core/vec.h"

namespace tc {

// How an item meets what is drawn before it in its layer.
enum class DrawBlend : unsigned char {
  Normal,  // painted over
  Erase,   // takes the layer's pixels away under its own opaque pixels
  Edge,    // darkens the layer's pixels (multiplied), and only where the layer has any
};

// One textured quad in world space. The backend maps world units to pixels and
// rasterises `image` (a path below content/sprites without ".svg") at display scale.
struct DrawItem {
  std::string image;
  float x = 0, y = 0;  // centre, world units
  float width = 0,
        height = 0;    // world units, after scale and tilt squash (may be negative: mirrored)
  float rotation = 0;  // degrees about z, counter-clockwise
  Color tint;
  // Items sharing a non-zero layer are next to each other in the list and are drawn
  // together apart from the rest, so that their masks erase only them; then the layer
  // is laid over what is behind it.
  int layer = 0;
  DrawBlend blend = DrawBlend::Normal;
};

struct DrawList {
  Color clear{0.95f, 0.9f, 0.82f, 1};
  std::vector<DrawItem> items;  // back to front
};

}  // namespace tc
