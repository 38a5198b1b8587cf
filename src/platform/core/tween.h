#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/tween_spec.h"

namespace tc {

// A running tween: its description and where it stands.
struct Tween : TweenSpec {
  GameObject* target = nullptr;
  double elapsed = 0;  // including the delay
  bool started = false;
  bool paused = false;
  bool done = false;
  std::function<void()> onStart;
  const Script* owner = nullptr;  // whose callbacks these are
  const void* tag = nullptr;      // the pre-authored animation it plays, if any

  [[nodiscard]] bool onSprite() const {
    return prop == TweenProp::SpriteScale || prop == TweenProp::Color;
  }
};

// Runs every tween of the game. Tweens outlive scenes only with the objects they move.
class TweenSystem {
 public:
  Tween& add(std::unique_ptr<Tween> t);
  void update(float dt);
  void killTarget(const GameObject* obj);
  void forgetOwner(const Script* owner);
  void pause(const GameObject* obj, bool spriteOnly);
  void playForward(const GameObject* obj, bool spriteOnly);
  void pauseTag(const void* tag, bool paused);
  // Ends every tween of that tag without its callbacks.
  void killTag(const void* tag);
  [[nodiscard]] size_t size() const { return tweens_.size(); }
  [[nodiscard]] size_t running(const GameObject* obj) const;
  void clear() { tweens_.clear(); }
  // Advances one tween; exposed so a paused tween can be nudged in tests.
  static void advance(Tween& t, float dt);

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
};

// Applies the tween at eased progress k (0 start, 1 end).
void applyTween(Tween& t, float k);
void captureTweenStart(Tween& t);

}  // namespace tc
