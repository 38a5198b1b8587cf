#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/particles.h"
#include "platform/core/tween_spec.h"
#include "platform/core/vec.h"

namespace tc {

class Script;
class GameObject;
struct Scene;
struct Tween;

// Something content wires to a control or an animation event: a script operation or an
// engine action, bound when the scene loads.
using Action = std::function<void()>;

struct SpriteComp {
  bool atlas = false;
  std::string atlasName;  // folder below content/sprites
  std::string frame;      // current frame of the atlas
  std::string picture;    // plain sprite: picture path below content/sprites
  Color tint;
  int order = 0;
  bool visible = true;
  Vec3 scale{1, 1, 1};          // the sprite's own scale, leaving children alone
  float width = 0, height = 0;  // natural size in world units of the image shown
  bool flipX = false;
  // A mask: instead of being drawn on its own it erases (or, as an edge, darkens) what
  // the descendants of the object named here draw; empty for an ordinary sprite.
  std::string maskOf;
  bool maskEdge = false;
  [[nodiscard]] std::string image() const { return atlas ? atlasName + "/" + frame : picture; }
};

struct ColliderComp {
  float width = 1, height = 1, offsetX = 0, offsetY = 0;
  bool enabled = true;
};

struct ButtonComp {
  bool enabled = true;
  bool ui = false;  // UI controls sit above the world and take presses first
  std::vector<Action> onClick;
};

struct SoundComp {
  std::string clip;
  bool loop = false;
  float volume = 1;
  bool playOnStart = false;
  int handle = 0;
  double pendingAt = -1;  // simulated time of a delayed play, or -1
};

struct EffectComp {
  std::string preset;
  bool playOnStart = false;
  const ParticlePreset* presetData = nullptr;
  ParticleEmitter emitter;
};

struct FrameAnimComp {
  std::vector<std::string> frames;
  float fps = 8;
  bool loop = false;
  bool playOnStart = false;
  enum class State { Stopped, Playing, Paused, Finished } state = State::Stopped;
  double time = 0;
  bool enabled = true;  // while off the animation stays on its current frame
};

// A looping pre-authored animation that can be switched on and off.
struct AnimatorComp {
  std::vector<TweenSpec> tweens;
  bool enabled = false;
  bool begun = false;  // its tweens exist (they pause while it is off)
};

struct PathComp {
  std::vector<Vec3> points;
  float duration = 1;
  Ease ease = Ease::Linear;
  bool local = false;
  std::vector<Action> onComplete;
};

// A horizontally (and optionally vertically) scrolling list: its content child slides.
struct ScrollComp {
  std::string contentName;
  GameObject* content = nullptr;
  float viewWidth = 10, viewHeight = 3;
  float contentWidth = 10, contentHeight = 3;
  float posX = 0, posY = 0;    // 0 start (left / top) to 1 end
  float homeX = 0, homeY = 0;  // content local position at scroll 0
};

class GameObject {
 public:
  std::string name;
  bool activeSelf = true;
  GameObject* parent = nullptr;
  std::vector<GameObject*> children;
  Vec3 localPos, localRot, localScale{1, 1, 1};

  std::optional<SpriteComp> sprite;
  std::optional<ColliderComp> collider;
  std::optional<ButtonComp> button;
  std::optional<SoundComp> sound;
  std::optional<EffectComp> effect;
  std::optional<FrameAnimComp> frames;
  std::optional<AnimatorComp> animator;
  std::optional<PathComp> path;
  std::optional<ScrollComp> scroll;
  std::vector<std::unique_ptr<Script>> scripts;

  // A root object may keep to a side or corner of the screen: on a screen wider or taller
  // than 16:9 it moves out by as much as the view grew on that side (-1 left/bottom, 1
  // right/top, 0 stays). The engine keeps `anchorShift`; its world position includes it.
  int anchorX = 0, anchorY = 0;
  Vec3 anchorShift;
  bool survives = false;   // kept across scene loads
  bool destroyed = false;  // gone from the scene, kept in memory until it unloads
  double destroyAt = -1;   // simulated time of a delayed destroy
  int serial = 0;          // creation order, the last tie-break of drawing and hit tests

  [[nodiscard]] bool activeInHierarchy() const;
  [[nodiscard]] Vec3 worldPos() const;
  void setWorldPos(Vec3 p);
  [[nodiscard]] float worldRotZ() const;
  [[nodiscard]] Vec3 worldScale() const;
  // A tilt about x or y shows as a squash on screen (x and y factors), passed on to the
  // children as their scale is: a tilted dish draws its toppings tilted with it.
  [[nodiscard]] Vec3 worldSquash() const;
  // Sprite drawn size and bounds; empty when there is no sprite.
  [[nodiscard]] Bounds spriteBounds() const;
  // A disabled collider has empty bounds.
  [[nodiscard]] Bounds colliderBounds() const;
  [[nodiscard]] Script* scriptOf(std::string_view className) const;
};

}  // namespace tc
