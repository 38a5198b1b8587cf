/*
 * Works out where an object stands in the world from its own local values and those of its
 * ancestors. Position, rotation, scale and squash each recurse up to the root on every call and
 * nothing is cached, so a change to a parent shows in its children at the next read. The bounds
 * build on those results, and setWorldPos runs the position formula backwards.
 */
#include "platform/core/object.h"

#include <cmath>
#include <numbers>

#include "platform/core/script.h"

namespace tc {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Takes degrees and turns x towards y: {1, 0, 0} by 90 gives about {0, 1, 0}.
Vec3 rotateZ(Vec3 v, float deg) {
  float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Bounds boxBounds(const GameObject& o, float w, float h, float ox, float oy, Vec3 extraScale) {
  Vec3 ws = o.worldScale();
  // Bounds follow what is drawn, tilts included.
  const Vec3 sq = o.worldSquash();
  float sx = ws.x * extraScale.x * sq.x, sy = ws.y * extraScale.y * sq.y;
  float rot = o.worldRotZ();
  Vec3 c = o.worldPos() + rotateZ({ox * ws.x * sq.x, oy * ws.y * sq.y, 0}, rot);
  // The absolute values keep min below max under a negative scale. The result is the upright box
  // around the turned rectangle: 2 by 1 turned by 90 has hw 1 and hh 0.5, giving ex 0.5 and ey 1.
  float hw = std::fabs(w * sx) / 2, hh = std::fabs(h * sy) / 2;
  float cs = std::fabs(std::cos(rot * kDeg)), sn = std::fabs(std::sin(rot * kDeg));
  float ex = hw * cs + hh * sn, ey = hw * sn + hh * cs;
  return {c.x - ex, c.y - ey, c.x + ex, c.y + ey, false};
}
}  // namespace

bool GameObject::activeInHierarchy() const {
  // One switched-off or destroyed ancestor is enough to make the whole branch inactive.
  for (const GameObject* o = this; o; o = o->parent) {
    if (!o->activeSelf || o->destroyed) return false;
  }
  return true;
}

Vec3 GameObject::worldPos() const {
  if (!parent) return localPos + anchorShift;
  Vec3 ps = parent->worldScale();
  const Vec3 sq = parent->worldSquash();
  Vec3 scaled{localPos.x * ps.x * sq.x, localPos.y * ps.y * sq.y, localPos.z * ps.z};
  return parent->worldPos() + rotateZ(scaled, parent->worldRotZ());
}

void GameObject::setWorldPos(Vec3 p) {
  if (!parent) {
    localPos = p - anchorShift;
    return;
  }
  Vec3 ps = parent->worldScale();
  const Vec3 sq = parent->worldSquash();
  ps.x *= sq.x;
  ps.y *= sq.y;
  Vec3 d = rotateZ(p - parent->worldPos(), -parent->worldRotZ());
  // An axis the parent has flattened to zero cannot be divided back, so its local value becomes 0.
  localPos = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
}

float GameObject::worldRotZ() const {
  return localRot.z + (parent ? parent->worldRotZ() : 0);
}

Vec3 GameObject::worldSquash() const {
  Vec3 sq{std::cos(localRot.y * kDeg), std::cos(localRot.x * kDeg), 1};
  if (!parent) return sq;
  Vec3 p = parent->worldSquash();
  return {sq.x * p.x, sq.y * p.y, 1};
}

Vec3 GameObject::worldScale() const {
  if (!parent) return localScale;
  Vec3 p = parent->worldScale();
  return {localScale.x * p.x, localScale.y * p.y, localScale.z * p.z};
}

Bounds GameObject::spriteBounds() const {
  if (!sprite || sprite->width <= 0) return {};
  return boxBounds(*this, sprite->width, sprite->height, 0, 0, sprite->scale);
}

Bounds GameObject::colliderBounds() const {
  if (!collider || !collider->enabled) return {};
  return boxBounds(*this, collider->width, collider->height, collider->offsetX, collider->offsetY,
                   {1, 1, 1});
}

Script* GameObject::scriptOf(std::string_view className) const {
  for (const auto& s : scripts) {
    if (s->attached_ && s->className() == className) return s.get();
  }
  return nullptr;
}

}  // namespace tc
