#include "platform/core/idle_nudge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace tc {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHandSize = 2.05f;  // ui/hand is 260 px square; a little smaller here
// From the fingertip to the picture's centre, per unit of hand size (the finger points
// up-left).
constexpr float kTipToCentreX = 0.29f, kTipToCentreY = -0.285f;
constexpr float kPopIn = 0.25f, kFadeOut = 0.3f;
constexpr float kTapCycle = 0.8f, kTapLift = 0.3f;
constexpr float kGlideCycle = 1.6f, kGlideShare = 0.75f;  // the rest of a cycle it rests
constexpr float kRingSize = 1.9f;
constexpr float kMinShownSize = 0.3f;  // world units; smaller is still popping in or gone

bool stillToDo(const GameObject& o, const std::string& script) {
  if (script.empty()) return true;
  return std::any_of(o.scripts.begin(), o.scripts.end(), [&](const auto& s) {
    return s->isAttached() && !s->removalPending_ && s->isEnabled() && s->className() == script;
  });
}

bool shows(const GameObject& o) {
  // A bare or hidden touch area: what the child sees there is drawn by other objects.
  if (!o.sprite || !o.sprite->visible) return true;
  if (o.sprite->tint.a < 0.05f) return false;
  Bounds b = o.spriteBounds();
  return !b.empty && b.maxX - b.minX > kMinShownSize && b.maxY - b.minY > kMinShownSize;
}

const GameObject* resolve(const Engine& e, const NudgeCandidate& c) {
  if (c.holderOf.empty()) return e.find(c.target);
  const GameObject* marker = e.find(c.holderOf);
  for (const GameObject* p = marker ? marker->parent : nullptr; p; p = p->parent)
    if (p->button || p->collider) return p;
  return nullptr;
}

// What a child would put a finger on for the candidate now, and where, if it can be touched
// at all: active, its step still to do, showing, taking that touch, on screen and not covered.
const GameObject* touchPoint(const Engine& e, const NudgeCandidate& c, float& x, float& y) {
  const GameObject* o = resolve(e, c);
  if (!o || o->destroyed || !stillToDo(*o, c.script) || !shows(*o)) return nullptr;
  if (!c.when.empty()) {
    const GameObject* sign = e.find(c.when);
    if (!sign || !sign->sprite || !sign->sprite->visible || !shows(*sign)) return nullptr;
  }
  if (!c.to.empty()) {
    // A drop zone that is switched off is not where the object goes now.
    const GameObject* to = e.find(c.to);
    if (!to || (to->collider && !to->collider->enabled)) return nullptr;
  }
  // A drag needs the collider; a tap the button where there is one.
  const bool drag = !c.script.empty() || !c.to.empty();
  const bool takes = drag || !o->button ? o->collider && o->collider->enabled : o->button->enabled;
  if (!takes || !e.pressPoint(*o, x, y)) return nullptr;
  if (std::fabs(x) > e.viewHalfWidth() || std::fabs(y) > e.viewHalfHeight()) return nullptr;
  return e.hitTest(x, y) == o ? o : nullptr;
}

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void IdleNudge::reset() {
  shown_.reset();
  shownTarget_.clear();
  waitingOn_.clear();
  idle_ = 0;
  age_ = 0;
}

void IdleNudge::touched() {
  shown_.reset();
  shownTarget_.clear();
  idle_ = 0;
}

void IdleNudge::update(const Engine& e, const NudgeList& list, float dt, bool busy) {
  const NudgeCandidate* now = nullptr;
  std::string target, step;
  if (!busy) {
    float x = 0, y = 0;
    for (const auto& c : list.next) {
      if (const GameObject* o = touchPoint(e, c, x, y)) {
        now = &c;
        target = o->name;
        step = target + " to " + c.to;
        break;
      }
    }
  }
  // A new step gets its own few seconds before anything points at it.
  if (!now || step != waitingOn_) idle_ = 0;
  waitingOn_ = step;
  if (shown_) {
    age_ += dt;
    if (step != shownStep_ || age_ >= kShowSeconds) {
      shown_.reset();
      shownTarget_.clear();
      idle_ = 0;
    }
    return;
  }
  if (!now) return;
  idle_ += dt;
  if (idle_ >= kIdleSeconds) {
    shown_ = *now;
    shownTarget_ = target;
    shownStep_ = step;
    age_ = 0;
    idle_ = 0;
  }
}

bool IdleNudge::hides(const GameObject& o, const NudgeList& list) const {
  return shown_ && std::find(list.hints.begin(), list.hints.end(), o.name) != list.hints.end();
}

void IdleNudge::appendDraw(const Engine& e, std::vector<DrawItem>& out) const {
  if (!shown_) return;
  float x = 0, y = 0;
  if (!touchPoint(e, *shown_, x, y)) return;
  // Drawn in view coordinates, so the hand keeps its size where a scene looks closer.
  const Vec3 at = e.worldToView(x, y);
  x = at.x;
  y = at.y;
  const float pop = std::min(1.0f, age_ / kPopIn);
  const float fade = std::clamp((kShowSeconds - age_) / kFadeOut, 0.0f, 1.0f);
  // A soft out-back pop: a little past full size, then settling.
  const float grow = pop < 1 ? pop * (1 + 0.25f * std::sin(pop * kPi)) : 1.0f;
  float tipX = x, tipY = y;
  float ringX = x, ringY = y;
  const GameObject* to = shown_->to.empty() ? nullptr : e.find(shown_->to);
  if (to) {
    float dx = 0, dy = 0;
    if (!e.pressPoint(*to, dx, dy)) {
      const Vec3 p = to->worldPos();
      dx = p.x;
      dy = p.y;
    }
    const Vec3 v = e.worldToView(dx, dy);
    dx = v.x;
    dy = v.y;
    // Glide from the object to where it goes, rest there a moment, start again.
    const float t = smooth(std::fmod(age_, kGlideCycle) / (kGlideCycle * kGlideShare));
    tipX = x + (dx - x) * t;
    tipY = y + (dy - y) * t;
    ringX = dx;
    ringY = dy;
  }
  // The hand lies below and right of its fingertip; near an edge it turns to come from the
  // middle of the screen instead, so that all of it shows.
  float offX = kTipToCentreX * kHandSize, offY = kTipToCentreY * kHandSize;
  float turn = 0;
  const float half = kHandSize / 2;
  if (std::fabs(x + offX) + half > e.viewHalfWidth() ||
      std::fabs(y + offY) + half > e.viewHalfHeight()) {
    turn = std::atan2(-y, -x) - std::atan2(offY, offX);
    const float c = std::cos(turn), s = std::sin(turn);
    const float rx = offX * c - offY * s, ry = offX * s + offY * c;
    offX = rx;
    offY = ry;
  }
  if (!to) {
    // A tap: the finger lifts and comes down again on the object.
    const float lift = kTapLift * (0.5f + 0.5f * std::cos(2 * kPi * age_ / kTapCycle));
    const float len = std::hypot(offX, offY);
    tipX = x + offX / len * lift;
    tipY = y + offY / len * lift;
  }
  const float ring = kRingSize * grow * (1 + 0.08f * std::sin(age_ * 6));
  out.push_back({"ui/ring", ringX, ringY, ring, ring, 0, {1, 1, 1, 0.85f * fade}});
  const float hand = kHandSize * grow;
  out.push_back(
      {"ui/hand", tipX + offX, tipY + offY, hand, hand, turn * 180 / kPi, {1, 1, 1, fade}});
}

}  // namespace tc
