#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/vec.h"

namespace tc {

// What a tween animates.
enum class TweenProp {
  Pos,
  PosX,
  PosY,
  LocalPos,
  LocalX,
  LocalY,
  Jump,
  LocalJump,
  Rot,
  Scale,
  SpriteScale,
  Color,
  Path,
  LocalPath,
  Wait
};

// The property a content tween kind names ("move", "fade", ...); none for an unknown kind.
[[nodiscard]] std::optional<TweenProp> tweenPropNamed(std::string_view kind);

// How a tween runs: what a script passes to an animated operation ({.delay = 1}).
struct TweenOpts {
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // total plays, -1 for ever
  bool yoyo = false;
  // The duration argument is then a speed in units (or degrees) per second.
  bool speedBased = false;
  std::function<void()> done = nullptr;  // an initialiser keeps {.delay = 1} free of warnings
};

// The one description of a tween: what it animates, to where, and how. Content resolves its
// kind into `prop` once, when the scene loads; a script fills it from an operation's arguments.
struct TweenSpec {
  TweenProp prop = TweenProp::Wait;
  Vec3 to = {};
  std::optional<Vec3> from = std::nullopt;  // else where the object stands when the tween starts
  bool relative = false;                    // `to` is an offset from the value at start
  Color color = {};
  std::optional<Color> fromColor = std::nullopt;
  // A fade: only the alpha is animated; the colour is the sprite's when the animation begins.
  bool fadeOnly = false;
  std::vector<Vec3> path = {};
  float duration = 1;
  int hops = 1;
  float power = 1;
  TweenOpts opts = {};
};

}  // namespace tc
