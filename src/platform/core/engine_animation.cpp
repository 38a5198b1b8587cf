// Engine: tweens, pre-authored animation groups, paths, sprites and frame animations.
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace tc {

Tween& Engine::startTween(GameObject* target, TweenProp prop, const TweenSpec& spec,
                          const Script* owner, std::function<void()> done) {
  auto t = std::make_unique<Tween>();
  t->target = target;
  t->prop = prop;
  t->to = spec.to;
  if (spec.from) {
    t->from = *spec.from;
    t->hasFrom = true;
  }
  t->relative = spec.relative;
  t->cto = spec.color;
  if (spec.fromColor) {
    t->cfrom = *spec.fromColor;
    t->hasColorFrom = true;
  }
  t->duration = spec.duration;
  t->delay = spec.delay;
  t->ease = spec.ease;
  t->loops = spec.loops == 0 ? 1 : spec.loops;
  t->yoyo = spec.yoyo;
  t->speedBased = spec.speedBased;
  t->hops = spec.hops;
  t->power = spec.power;
  t->owner = owner;
  t->onComplete = std::move(done);
  return tweens_.add(std::move(t));
}

void Engine::beginGroupAnim(GroupAnim& a) {
  a.state = GroupAnim::State::Running;
  TweenProp prop = SceneLoader::propOf(a.spec.kind);
  TweenSpec spec = a.spec;
  if (a.spec.kind == "fade" && a.target && a.target->sprite) {
    spec.color = a.target->sprite->tint;
    spec.color.a = a.spec.color.a;
  }
  Tween& t = startTween(a.target, prop, spec, nullptr, [&a] {
    a.state = GroupAnim::State::Finished;
    for (const auto& act : a.onComplete) act();
  });
  t.tag = &a;
  if (!a.onStart.empty()) {
    t.onStart = [&a] {
      for (const auto& act : a.onStart) act();
    };
  }
}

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
  if (on && !an.begun) {
    an.begun = true;
    for (const auto& spec : an.tweens) {
      Tween& t = startTween(&obj, SceneLoader::propOf(spec.kind), spec, nullptr, nullptr);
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
  spec.duration = p.duration;
  spec.ease = p.ease;
  Tween& t =
      startTween(&obj, p.local ? TweenProp::LocalPath : TweenProp::Path, spec, nullptr, [&obj] {
        if (obj.path)
          for (const auto& a : obj.path->onComplete) a();
      });
  t.path = p.points;
}

void Engine::setSprite(GameObject& obj, const std::string& frame) {
  if (!obj.sprite) return;
  SpriteComp& sp = *obj.sprite;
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
