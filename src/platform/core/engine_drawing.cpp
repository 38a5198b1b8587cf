// Engine: the draw list of the current scene, in draw order.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/engine.h"

namespace tc {

namespace {

constexpr float kPressSquash = 0.92f;

struct Entry {
  int order;
  float z;
  int serial;
  const GameObject* obj;
  bool particles;
  const GameObject* layerOf = nullptr;  // stands for the whole layer of this object
};

bool drawsBefore(const Entry& a, const Entry& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther first
  return a.serial < b.serial;
}

// A masked object with what it draws and the masks that apply to it.
struct Layer {
  int id = 0;
  std::vector<Entry> members, edges, erasers;
  bool emitted = false;
};

// The nearest ancestor of `o` that masks apply to.
const GameObject* maskedAncestor(const GameObject& o,
                                 const std::map<const GameObject*, Layer>& layers) {
  for (const GameObject* p = o.parent; p; p = p->parent) {
    if (layers.count(p)) return p;
  }
  return nullptr;
}

// Moves the objects that masks apply to out of the plain draw order into their layers; a
// layer keeps one place in the plain order, where its first member comes. A mask whose
// object is not in the scene (a dish already eaten up and gone) draws nothing.
template <class FindObject>
std::vector<Entry> gatherLayers(const std::vector<Entry>& entries, const std::vector<Entry>& masks,
                                std::map<const GameObject*, Layer>& layers, FindObject find) {
  for (const Entry& m : masks) {
    const GameObject* target = find(m.obj->sprite->maskOf);
    if (!target) continue;
    Layer& l = layers[target];
    l.id = target->serial + 1;
    (m.obj->sprite->maskEdge ? l.edges : l.erasers).push_back(m);
  }
  std::vector<Entry> plain;
  plain.reserve(entries.size());
  for (const Entry& e : entries) {
    const GameObject* owner = e.particles ? nullptr : maskedAncestor(*e.obj, layers);
    if (owner) {
      layers[owner].members.push_back(e);
      plain.push_back(Entry{e.order, e.z, e.serial, e.obj, false, owner});
    } else {
      plain.push_back(e);
    }
  }
  for (auto& [obj, l] : layers) {
    std::stable_sort(l.members.begin(), l.members.end(), drawsBefore);
    std::stable_sort(l.edges.begin(), l.edges.end(), drawsBefore);
    std::stable_sort(l.erasers.begin(), l.erasers.end(), drawsBefore);
  }
  std::stable_sort(plain.begin(), plain.end(), drawsBefore);
  return plain;
}

// A scene camera other than the standard one: world items into the view's units.
void intoView(std::vector<DrawItem>& items, const Scene::Camera& cam) {
  if (cam.x == 0 && cam.y == 0 && cam.height == kViewHeight) return;
  const float toView = kViewHeight / cam.height;
  for (DrawItem& item : items) {
    item.x = (item.x - cam.x) * toView;
    item.y = (item.y - cam.y) * toView;
    item.width *= toView;
    item.height *= toView;
  }
}

}  // namespace

DrawItem Engine::spriteItem(const GameObject& o) const {
  const SpriteComp& sp = *o.sprite;
  Vec3 p = o.worldPos();
  Vec3 s = o.worldScale();
  Vec3 sq = o.worldSquash();
  float w = sp.width * s.x * sp.scale.x * sq.x;
  float h = sp.height * s.y * sp.scale.y * sq.y;
  if (sp.flipX) w = -w;
  if (&o == pressedButton_) {
    w *= kPressSquash;
    h *= kPressSquash;
  }
  return DrawItem{sp.image(), p.x, p.y, w, h, o.worldRotZ(), sp.tint};
}

void Engine::setView(float halfWidth, float halfHeight) {
  // Never less than the 16:9 frame: that much is always on screen.
  viewHalfW_ = std::isfinite(halfWidth) ? std::max(halfWidth, kViewWidth / 2) : kViewWidth / 2;
  viewHalfH_ = std::isfinite(halfHeight) ? std::max(halfHeight, kViewHeight / 2) : kViewHeight / 2;
  overlay_->setView(viewHalfW_, viewHalfH_);
  applyAnchors();
}

Vec3 Engine::viewToWorld(float x, float y) const {
  if (!scene_) return {x, y, 0};
  const auto& cam = scene_->camera;
  if (cam.x == 0 && cam.y == 0 && cam.height == kViewHeight) return {x, y, 0};
  // On a ten-thousandth of a unit, so a point named in world units comes back as itself
  // after the trip through the view (bounds are strict: 2 must not become 1.99999).
  auto world = [&](float v, float centre) {
    const double w = static_cast<double>(v) * cam.height / kViewHeight + centre;
    return static_cast<float>(std::round(w * 1e4) / 1e4);
  };
  return {world(x, cam.x), world(y, cam.y), 0};
}

Vec3 Engine::worldToView(float x, float y) const {
  if (!scene_) return {x, y, 0};
  const auto& cam = scene_->camera;
  const float toView = kViewHeight / cam.height;
  return {(x - cam.x) * toView, (y - cam.y) * toView, 0};
}

void Engine::applyAnchors() {
  if (!scene_) return;
  // The view grew by this much on each side, in the scene's own world units.
  const float toWorld = scene_->camera.height / kViewHeight;
  const Vec3 grew{(viewHalfW_ - kViewWidth / 2) * toWorld, (viewHalfH_ - kViewHeight / 2) * toWorld,
                  0};
  for (const auto& o : scene_->objects) {
    if (o->parent || (o->anchorX == 0 && o->anchorY == 0)) continue;
    o->anchorShift = {static_cast<float>(o->anchorX) * grew.x,
                      static_cast<float>(o->anchorY) * grew.y, 0};
  }
}

DrawList Engine::drawList() const {
  DrawList out;
  if (!scene_) return out;
  out.clear = scene_->clear;
  std::vector<Entry> entries;
  entries.reserve(scene_->objects.size());
  std::vector<Entry> masks;
  for (const auto& up : scene_->objects) {
    const GameObject& o = *up;
    if (!o.activeInHierarchy()) continue;
    if (nudge_.hides(o, scene_->nudge)) continue;
    if (o.sprite && o.sprite->visible && o.sprite->width > 0) {
      const Entry e{o.sprite->order, o.worldPos().z, o.serial, &o, false};
      (o.sprite->maskOf.empty() ? entries : masks).push_back(e);
    }
    if (o.effect && o.effect->emitter.count() > 0)
      entries.push_back(Entry{(o.sprite ? o.sprite->order : 0) + 50, -100, o.serial, &o, true});
  }

  std::map<const GameObject*, Layer> layers;
  const std::vector<Entry> plain =
      gatherLayers(entries, masks, layers, [this](const std::string& n) { return find(n); });

  for (const Entry& e : plain) {
    if (e.layerOf) {
      Layer& l = layers[e.layerOf];
      if (l.emitted) continue;
      l.emitted = true;
      auto add = [&](const std::vector<Entry>& list, DrawBlend blend) {
        for (const Entry& m : list) {
          DrawItem item = spriteItem(*m.obj);
          item.layer = l.id;
          item.blend = blend;
          out.items.push_back(std::move(item));
        }
      };
      add(l.members, DrawBlend::Normal);
      add(l.edges, DrawBlend::Edge);
      add(l.erasers, DrawBlend::Erase);
      continue;
    }
    if (e.particles) {
      // Sized on the screen: crumbs in a scene that looks closer stay crumb-sized. Their paths
      // stay in the world, round the dish they fly from.
      e.obj->effect->emitter.appendDraw(*e.obj->effect->presetData, out.items,
                                        scene_->camera.height / kViewHeight);
      continue;
    }
    out.items.push_back(spriteItem(*e.obj));
  }
  intoView(out.items, scene_->camera);
  // The hint hand is drawn on the screen, at one size in every scene.
  nudge_.appendDraw(*this, out.items);
  overlay_->appendDraw(out.items);
  return out;
}

}  // namespace tc
