/*
 * Moves, turns, scales and tints game objects over time. TweenSystem owns the tweens; update
 * passes them to advance, which waits out the delay, calls captureTweenStart to fix the start
 * value, then turns elapsed time into a play count and an eased progress for applyTween to write
 * to the object. The kill calls only mark tweens as done, and update erases them after its loop.
 * The target is a raw pointer, so killTarget has to run before the object is destroyed.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tc {

namespace {

// Reads the start value in the space applyTween writes to, world or local. It dereferences the
// target, so the caller checks that for null first.
Vec3 currentValue(const Tween& t) {
  const GameObject& o = *t.target;
  switch (t.prop) {
    case TweenProp::Pos:
    case TweenProp::PosX:
    case TweenProp::PosY:
    case TweenProp::Jump:
    case TweenProp::Path:
      return o.worldPos();
    case TweenProp::LocalPos:
    case TweenProp::LocalX:
    case TweenProp::LocalY:
    case TweenProp::LocalJump:
    case TweenProp::LocalPath:
      return o.localPos;
    case TweenProp::Rot:
      return o.localRot;
    case TweenProp::Scale:
      return o.localScale;
    case TweenProp::SpriteScale:
      return o.sprite ? o.sprite->scale : Vec3{1, 1, 1};
    case TweenProp::Color:
    case TweenProp::Wait:
      break;
  }
  return {};
}

float pathLength(const std::vector<Vec3>& pts) {
  float len = 0;
  for (size_t i = 1; i < pts.size(); ++i) len += length(pts[i] - pts[i - 1]);
  return len;
}

// Progress follows distance, not the number of points. For (0,0), (3,0), (3,4) and k = 0.5, want
// is 3.5 of 7: the first segment uses up 3, and 0.5 / 4 of the second gives (3, 0.5). An
// overshooting ease is held at the ends of the path.
Vec3 alongPath(const std::vector<Vec3>& pts, float k) {
  if (pts.empty()) return {};
  if (pts.size() == 1) return pts[0];
  float total = pathLength(pts);
  if (total <= 0) return pts.back();
  float want = std::clamp(k, 0.0f, 1.0f) * total;
  for (size_t i = 1; i < pts.size(); ++i) {
    float seg = length(pts[i] - pts[i - 1]);
    if (want <= seg || i + 1 == pts.size()) {
      return seg > 0 ? lerp(pts[i - 1], pts[i], std::min(1.0f, want / seg)) : pts[i];
    }
    want -= seg;
  }
  return pts.back();
}

}  // namespace

std::optional<TweenProp> tweenPropNamed(std::string_view kind) {
  static constexpr std::pair<std::string_view, TweenProp> kKinds[] = {
      {"move", TweenProp::Pos},
      {"moveX", TweenProp::PosX},
      {"moveY", TweenProp::PosY},
      {"localMove", TweenProp::LocalPos},
      {"localMoveX", TweenProp::LocalX},
      {"localMoveY", TweenProp::LocalY},
      {"jump", TweenProp::Jump},
      {"localJump", TweenProp::LocalJump},
      {"rotate", TweenProp::Rot},
      {"scale", TweenProp::Scale},
      {"spriteScale", TweenProp::SpriteScale},
      {"color", TweenProp::Color},
      {"fade", TweenProp::Color},
      {"wait", TweenProp::Wait},
  };
  for (const auto& [name, prop] : kKinds) {
    if (name == kind) return prop;
  }
  return std::nullopt;
}

// Meant to run once per tween: a second call would add a relative offset again and insert another
// starting point. A `from` set beforehand is kept.
void captureTweenStart(Tween& t) {
  if (!t.target) return;
  if (t.prop == TweenProp::Color) {
    if (!t.fromColor) t.fromColor = t.target->sprite ? t.target->sprite->tint : tc::Color{};
    return;
  }
  if (t.prop == TweenProp::Wait) return;
  if (!t.from) t.from = currentValue(t);
  const Vec3 from = *t.from;
  if (t.relative) t.to = from + t.to;
  if (t.prop == TweenProp::Path || t.prop == TweenProp::LocalPath) {
    // Paths start where the object stands.
    t.path.insert(t.path.begin(), from);
  }
  // Turns speed into seconds: 300 units at 100 per second take 3 s, and no distance gives 0, which
  // advance finishes at once. This comes last because it needs the absolute `to` and the full
  // path.
  if (t.opts.speedBased) {
    float dist = 0;
    if (t.prop == TweenProp::Path || t.prop == TweenProp::LocalPath) {
      dist = pathLength(t.path);
    } else if (t.prop == TweenProp::PosX || t.prop == TweenProp::LocalX) {
      dist = std::fabs(t.to.x - from.x);
    } else if (t.prop == TweenProp::PosY || t.prop == TweenProp::LocalY) {
      dist = std::fabs(t.to.y - from.y);
    } else {
      dist = length(t.to - from);
    }
    // In speed-based tweens the duration field holds units per second.
    t.duration = t.duration > 0 ? dist / t.duration : 0;
  }
}

void applyTween(Tween& t, float k) {
  if (!t.target) return;
  GameObject& o = *t.target;
  const Vec3 from = t.from.value_or(Vec3{});
  // 4p(1 - p) peaks at 1 halfway through a hop, so power is the hop's height. With 2 hops, kk =
  // 0.25 gives phase 0.5 and full height. From kk = 1 on the height is 0, so an overshooting ease
  // starts no extra hop.
  auto hop = [&](float kk) {
    int n = std::max(1, t.hops);
    float phase = kk * static_cast<float>(n);
    float p = phase - std::floor(phase);
    if (kk >= 1) p = 0;
    return t.power * 4 * p * (1 - p);
  };
  switch (t.prop) {
    case TweenProp::Pos:
      o.setWorldPos(lerp(from, t.to, k));
      break;
    case TweenProp::PosX: {
      // The other axes are read afresh at each step, so a PosX and a PosY tween can run together
      // on one object.
      Vec3 p = o.worldPos();
      p.x = lerp(from.x, t.to.x, k);
      o.setWorldPos(p);
      break;
    }
    case TweenProp::PosY: {
      Vec3 p = o.worldPos();
      p.y = lerp(from.y, t.to.y, k);
      o.setWorldPos(p);
      break;
    }
    case TweenProp::LocalPos:
      o.localPos = lerp(from, t.to, k);
      break;
    case TweenProp::LocalX:
      o.localPos.x = lerp(from.x, t.to.x, k);
      break;
    case TweenProp::LocalY:
      o.localPos.y = lerp(from.y, t.to.y, k);
      break;
    case TweenProp::Jump: {
      Vec3 p = lerp(from, t.to, k);
      p.y += hop(k);
      o.setWorldPos(p);
      break;
    }
    case TweenProp::LocalJump: {
      Vec3 p = lerp(from, t.to, k);
      p.y += hop(k);
      o.localPos = p;
      break;
    }
    case TweenProp::Rot:
      o.localRot = lerp(from, t.to, k);
      break;
    case TweenProp::Scale:
      o.localScale = lerp(from, t.to, k);
      break;
    case TweenProp::SpriteScale:
      if (o.sprite) o.sprite->scale = lerp(from, t.to, k);
      break;
    case TweenProp::Color:
      if (o.sprite) o.sprite->tint = lerp(t.fromColor.value_or(tc::Color{}), t.color, k);
      break;
    case TweenProp::Path: {
      Vec3 p = alongPath(t.path, k);
      o.setWorldPos(p);
      break;
    }
    case TweenProp::LocalPath:
      o.localPos = alongPath(t.path, k);
      break;
    case TweenProp::Wait:
      break;
  }
}

void TweenSystem::advance(Tween& t, float dt) {
  if (t.done || t.paused) return;
  t.elapsed += dt;
  constexpr double kEps = 1e-6;
  if (!t.started) {
    if (t.elapsed + kEps < t.opts.delay) return;
    t.started = true;
    // Captured only after the delay, so movement in the meantime counts. onStart may kill this
    // tween, hence the check of done after it.
    captureTweenStart(t);
    if (t.onStart) t.onStart();
    if (t.done) return;
  }
  double run = t.elapsed - t.opts.delay;
  bool finished = false;
  float k = 1;
  if (t.duration <= 0) {
    finished = true;
  } else {
    // kEps counts a play as complete when rounding leaves it a hair short. After 2.25 s of 1 s
    // plays, loopsDone is 2 and local is 0.25; with yoyo that third play runs forward again.
    // Negative loops never finish here.
    double loopsDone = std::floor((run + kEps) / t.duration);
    if (t.opts.loops >= 0 && loopsDone >= t.opts.loops) {
      finished = true;
    } else {
      double local = (run - loopsDone * t.duration) / t.duration;
      local = std::clamp(local, 0.0, 1.0);
      // fmod, not a cast: a tiny duration makes the count too big for any integer.
      bool back = t.opts.yoyo && std::fmod(loopsDone, 2.0) >= 1.0;
      float lin = static_cast<float>(back ? 1 - local : local);
      k = applyEase(t.opts.ease, lin);
    }
  }
  if (finished) {
    // A yoyo with an even count of plays ends where it began.
    bool atStart = t.opts.yoyo && t.opts.loops > 0 && t.opts.loops % 2 == 0;
    applyTween(t, atStart ? 0.0f : 1.0f);
    t.done = true;
    if (t.opts.done) {
      // While the callback runs, the tween already counts as done and no longer holds it.
      auto cb = std::move(t.opts.done);
      t.opts.done = nullptr;
      cb();
    }
    return;
  }
  applyTween(t, k);
}

// The reference survives growth of the vector, since the tween is on the heap; it ends when update
// erases the tween or clear is called.
Tween& TweenSystem::add(std::unique_ptr<Tween> t) {
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

void TweenSystem::update(float dt) {
  // Tweens added by callbacks during this pass run from the next frame on.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    advance(*t, dt);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->done; });
}

// Clearing the target too leaves no pointer to the object in tweens still waiting to be erased.
void TweenSystem::killTarget(const GameObject* obj) {
  for (auto& t : tweens_) {
    if (t->target == obj) {
      t->done = true;
      t->opts.done = nullptr;
      t->target = nullptr;
    }
  }
}

// The tween itself runs on to its end; only the callbacks are dropped.
void TweenSystem::forgetOwner(const Script* owner) {
  for (auto& t : tweens_) {
    if (t->owner == owner) {
      t->opts.done = nullptr;
      t->onStart = nullptr;
      t->owner = nullptr;
    }
  }
}

void TweenSystem::pause(const GameObject* obj, bool spriteOnly) {
  for (auto& t : tweens_) {
    if (t->target == obj && !t->done && (!spriteOnly || t->onSprite())) t->paused = true;
  }
}

void TweenSystem::playForward(const GameObject* obj, bool spriteOnly) {
  for (auto& t : tweens_) {
    if (t->target == obj && !t->done && (!spriteOnly || t->onSprite())) t->paused = false;
  }
}

void TweenSystem::pauseTag(const void* tag, bool paused) {
  for (auto& t : tweens_) {
    if (t->tag == tag && !t->done) t->paused = paused;
  }
}

void TweenSystem::killTag(const void* tag) {
  for (auto& t : tweens_) {
    if (t->tag == tag) {
      t->done = true;
      t->onStart = nullptr;
      t->opts.done = nullptr;
    }
  }
}

// Paused tweens and those still in their delay count too.
size_t TweenSystem::running(const GameObject* obj) const {
  return static_cast<size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->target == obj && !t->done; }));
}

}  // namespace tc
