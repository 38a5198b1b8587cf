/*
 * Starts one tween per decorated object when its script starts; after that the motion runs without
 * further code here. Each start method fills a TweenSpec and passes it to animate, which sets the
 * property and hands it to the host.
 */
#include "behaviours/small/decorations.h"

#include <utility>

#include "platform/core/script_host.h"

namespace tc {

namespace {

// These move the very object they are given, not the first one found by its name:
// a scene may hold several stars that each spin.
void animate(Script& s, GameObject& target, TweenProp prop, TweenSpec spec) {
  spec.prop = prop;
  s.host().startTween(&target, std::move(spec), &s);
}

}  // namespace

void jump::fields(FieldBinder& b) {
  b.field("x", x);
  b.field("y", y);
  b.field("jumpPower", jumpPower);
  b.field("duration", duration);
  b.field("delay", delay);
  b.field("obj", obj);
  b.field("numofjumps", numofjumps);
  b.field("Loop", Loop);
}

void jump::start() {
  // Without an object set, the carrier hops.
  GameObject& who = obj ? *obj.obj : self();
  TweenSpec spec;
  spec.to = {x, y, 0};
  spec.duration = duration;
  spec.opts.delay = delay;
  spec.opts.ease = Ease::Linear;
  // Loop 0 is treated as a single pass; other values, including -1, go through unchanged.
  spec.opts.loops = Loop == 0 ? 1 : Loop;
  spec.opts.yoyo = true;
  spec.hops = numofjumps;
  spec.power = jumpPower;
  animate(*this, who, TweenProp::LocalJump, spec);
}

void Rotation::start() {
  // A reference, so the turn of 90 changes the object itself before the tween begins.
  Vec3& r = self().localRot;
  r.z += 90;
  TweenSpec spec;
  spec.to = {r.x, r.y, -15000};
  spec.duration = 60;  // degrees per second
  spec.opts.speedBased = true;
  spec.opts.ease = Ease::Linear;
  animate(*this, self(), TweenProp::Rot, spec);
}

void ButtonEffect::start() {
  Vec3& r = self().localRot;
  r.z += 5;
  TweenSpec spec;
  // The target is an absolute angle: a button placed at 0 starts at 5 and swings to -5, 10 degrees
  // at 45 per second, or about 0.22 seconds a pass.
  spec.to = {r.x, r.y, -5};
  spec.duration = 45;  // degrees per second
  spec.opts.speedBased = true;
  spec.opts.ease = Ease::Linear;
  spec.opts.loops = -1;
  spec.opts.yoyo = true;
  animate(*this, self(), TweenProp::Rot, spec);
}

void ScaleBtnEffect::start() {
  const Vec3 s = self().localScale;
  TweenSpec spec;
  // Adds a fixed 0.1 rather than a share of the size: scale 1 pulses to 1.1, but 0.5 to 0.6, which
  // looks twice as strong.
  spec.to = {s.x + 0.1f, s.y + 0.1f, s.z};
  spec.duration = 0.5f;
  spec.opts.ease = Ease::OutElastic;
  spec.opts.loops = -1;
  spec.opts.yoyo = true;
  animate(*this, self(), TweenProp::Scale, spec);
}

void jump::registerClass(ScriptRegistry& r) {
  r.add<jump>("jump");
}
void Rotation::registerClass(ScriptRegistry& r) {
  r.add<Rotation>("Rotation");
}
void ButtonEffect::registerClass(ScriptRegistry& r) {
  r.add<ButtonEffect>("ButtonEffect");
}
void ScaleBtnEffect::registerClass(ScriptRegistry& r) {
  r.add<ScaleBtnEffect>("ScaleBtnEffect");
}

}  // namespace tc
