#pragma once
#include <string>
#include <vector>

#include "vec.h"

namespace tc {

// One textured quad in world space. The backend maps world units to pixels and
// rasterises `image` (a path below content/sprites without ".svg") at display scale.
struct DrawItem {
  std::string image;
  float x = 0, y = 0;  // centre, world units
  float width = 0,
        height = 0;    // world units, after scale and tilt squash (may be negative: mirrored)
  float rotation = 0;  // degrees about z, counter-clockwise
  Color tint;
};

struct DrawList {
  Color clear{0.95f, 0.9f, 0.82f, 1};
  std::vector<DrawItem> items;  // back to front
};

}  // namespace tc
