// Engine: tweens, pre-authored animation groups, paths, sprites and frame animations.
#include "platform/core/engine.h"

namespace tc {

// Turns animation descriptions into running tweens and steps sprite frame animations between their
// states. Groups, animators and paths all pass a spec to startTween, which moves it into a
// heap-allocated Tween owned by tweens_. A group or animator then tags its tweens with its own
// address, and later pauses find them by that tag, so the address must not change while they run.
// Frame animations use no tween: they only set state and time, and a fresh start puts the first
// frame on the sprite.
Tween& Engine::startTween(GameObject* target, TweenSpec spec, const Script* owner) {
  auto t = std::make_unique<Tween>();
  static_cast<TweenSpec&>(*t) = std::move(spec);
  if (t->opts.loops == 0) t->opts.loops = 1;
  t->target = target;
  t->owner = owner;
  return tweens_.add(std::move(t));
}

void Engine::beginGroupAnim(GroupAnim& a) {
  a.state = GroupAnim::State::Running;
  TweenSpec spec = a.spec;
  if (spec.fadeOnly && a.target && a.target->sprite) {
    // A fade keeps the red, green and blue the sprite has now and takes only alpha from the spec:
    // tint (1, 0.5, 0, 1) with spec alpha 0 ends at (1, 0.5, 0, 0).
    spec.color = a.target->sprite->tint;
    spec.color.a = a.spec.color.a;
  }
  // Holds the group by reference, so the tween must be gone before the group is; switchTo kills it
  // by tag before dropping the scene.
  spec.opts.done = [&a] {
    a.state = GroupAnim::State::Finished;
    for (const auto& act : a.onComplete) act();
  };
  Tween& t = startTween(a.target, std::move(spec), nullptr);
  t.tag = &a;
  if (!a.onStart.empty()) {
    t.onStart = [&a] {
      for (const auto& act : a.onStart) act();
    };
  }
}

// Running and Finished members are left alone, so a repeated play neither restarts nor doubles
// them.
void Engine::playGroup(std::string_view id) {
  if (!scene_) return;
  for (auto& a : scene_->anims) {
    if (a->group != id) continue;
    if (a->state == GroupAnim::State::Idle) {
      beginGroupAnim(*a);
    } else if (a->state == GroupAnim::State::Paused) {
      tweens_.pauseTag(a.get(), false);
      a->state = GroupAnim::State::Running;
    }
  }
}

void Engine::pauseGroup(std::string_view id) {
  if (!scene_) return;
  for (auto& a : scene_->anims) {
    if (a->group == id && a->state == GroupAnim::State::Running) {
      tweens_.pauseTag(a.get(), true);
      a->state = GroupAnim::State::Paused;
    }
  }
}

void Engine::setAnimatorEnabled(GameObject& obj, bool on) {
  if (!obj.animator) return;
  AnimatorComp& an = *obj.animator;
  an.enabled = on;
  // Tweens are created on the first enable only; later calls just pause or resume them.
  if (on && !an.begun) {
    an.begun = true;
    for (const auto& spec : an.tweens) {
      Tween& t = startTween(&obj, spec, nullptr);
      t.tag = &an;
    }
    return;
  }
  tweens_.pauseTag(&an, !on);
}

void Engine::playPath(GameObject& obj) {
  if (!obj.path) return;
  const PathComp& p = *obj.path;
  TweenSpec spec;
  spec.prop = p.local ? TweenProp::LocalPath : TweenProp::Path;
  spec.path = p.points;
  spec.duration = p.duration;
  spec.opts.ease = p.ease;
  spec.opts.done = [&obj] {
    // The path is looked up again because it may have been removed while the tween ran.
    if (obj.path)
      for (const auto& a : obj.path->onComplete) a();
  };
  startTween(&obj, std::move(spec), nullptr);
}

void Engine::setSprite(GameObject& obj, const std::string& frame) {
  if (!obj.sprite) return;
  SpriteComp& sp = *obj.sprite;
  // An unknown atlas frame is refused before anything changes, so the old one stays.
  if (sp.atlas && !content_.hasFrame(sp.atlasName, frame)) {
    warn("object \"" + obj.name + "\": no frame \"" + frame + "\" in atlas " + sp.atlasName);
    return;
  }
  sp.frame = frame;
  if (auto size = content_.imageSize(sp.image())) {
    sp.width = size->first;
    sp.height = size->second;
  }
}

void Engine::setPicture(GameObject& obj, const std::string& picture) {
  if (!obj.sprite) obj.sprite = SpriteComp{};
  SpriteComp& sp = *obj.sprite;
  sp.atlas = false;
  sp.picture = picture;
  if (auto size = content_.imageSize(picture)) {
    sp.width = size->first;
    sp.height = size->second;
  } else {
    warn("object \"" + obj.name + "\": no picture " + picture);
  }
}

void Engine::playAnimation(GameObject& obj) {
  if (!obj.frames) return;
  auto& f = *obj.frames;
  using S = FrameAnimComp::State;
  // Playing again continues from the current time; only other states rewind.
  if (f.state == S::Playing || f.state == S::Paused) {
    f.state = S::Playing;
    return;
  }
  f.state = S::Playing;
  f.time = 0;
  if (!f.frames.empty()) setSprite(obj, f.frames.front());
}

void Engine::stopAnimation(GameObject& obj) {
  if (!obj.frames) return;
  obj.frames->state = FrameAnimComp::State::Stopped;
  obj.frames->time = 0;
}

void Engine::pauseAnimation(GameObject& obj) {
  if (obj.frames && obj.frames->state == FrameAnimComp::State::Playing)
    obj.frames->state = FrameAnimComp::State::Paused;
}

void Engine::resumeAnimation(GameObject& obj) {
  if (obj.frames && obj.frames->state == FrameAnimComp::State::Paused)
    obj.frames->state = FrameAnimComp::State::Playing;
}

}  // namespace tc
