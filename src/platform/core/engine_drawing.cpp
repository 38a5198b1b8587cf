// Engine: the draw list of the current scene, in draw order.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace tc {

namespace {

constexpr float kPressSquash = 0.92f;

}  // namespace

DrawList Engine::drawList() const {
  DrawList out;
  if (!scene_) return out;
  out.clear = scene_->clear;
  struct Entry {
    int order;
    float z;
    int serial;
    const GameObject* obj;
    bool particles;
  };
  std::vector<Entry> entries;
  entries.reserve(scene_->objects.size());
  for (const auto& up : scene_->objects) {
    const GameObject& o = *up;
    if (!o.activeInHierarchy()) continue;
    if (o.sprite && o.sprite->visible && o.sprite->width > 0)
      entries.push_back({o.sprite->order, o.worldPos().z, o.serial, &o, false});
    if (o.effect && o.effect->emitter.count() > 0)
      entries.push_back({(o.sprite ? o.sprite->order : 0) + 50, -100, o.serial, &o, true});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.serial < b.serial;
  });
  constexpr float kDeg = 3.14159265f / 180.0f;
  for (const auto& e : entries) {
    const GameObject& o = *e.obj;
    if (e.particles) {
      o.effect->emitter.appendDraw(*o.effect->presetData, out.items);
      continue;
    }
    const SpriteComp& sp = *o.sprite;
    Vec3 p = o.worldPos();
    Vec3 s = o.worldScale();
    float w = sp.width * s.x * sp.scale.x * std::cos(o.localRot.y * kDeg);
    float h = sp.height * s.y * sp.scale.y * std::cos(o.localRot.x * kDeg);
    if (sp.flipX) w = -w;
    if (&o == pressedButton_) {
      w *= kPressSquash;
      h *= kPressSquash;
    }
    out.items.push_back(DrawItem{sp.image(), p.x, p.y, w, h, o.worldRotZ(), sp.tint});
  }
  overlay_->appendDraw(out.items);
  return out;
}

}  // namespace tc
