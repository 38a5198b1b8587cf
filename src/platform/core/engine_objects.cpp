// Engine: finding, creating, moving in the hierarchy and removing objects and scripts.
#include <algorithm>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace tc {

// Several objects may share a name; the first one in scene order that is active together with its
// ancestors wins. Returns null without a scene.
GameObject* Engine::find(std::string_view name) const {
  if (!scene_) return nullptr;
  for (const auto& o : scene_->objects) {
    if (o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

// Unlike find, this also returns switched-off objects, so it can reach one that is about to be
// turned on. Only destroyed ones are passed over.
GameObject* Engine::findAny(std::string_view name) const {
  if (!scene_) return nullptr;
  for (const auto& o : scene_->objects) {
    if (o->name == name && !o->destroyed) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAll(std::string_view name) const {
  std::vector<GameObject*> out;
  if (!scene_) return out;
  for (const auto& o : scene_->objects) {
    if (o->name == name && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

// Runs created() at most once for each script, and only while the object is active in the
// hierarchy. On an inactive object the scripts keep waiting until setActive comes past again. The
// loop goes by index because created() may add a script to this same object, which can reallocate
// the vector.
void Engine::callCreated(GameObject& obj) {
  if (!obj.activeInHierarchy()) return;
  for (size_t i = 0; i < obj.scripts.size(); ++i) {
    Script* s = obj.scripts[i].get();
    if (s->createdCalled_) continue;
    // Set before the call: created() can lead back here through addScript, and the script would
    // otherwise start twice.
    s->createdCalled_ = true;
    invoke(s, "created", [s] { s->created(); });
  }
}

void Engine::setActive(GameObject& obj, bool on) {
  obj.activeSelf = on;
  if (on) {
    // Switching one object on can make its whole subtree active, so each descendant gets its
    // chance to start. callCreated skips those that are still off themselves or under one that is
    // off.
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      callCreated(*o);
      for (auto* c : o->children) stack.push_back(c);
    }
  }
}

// This setter and the next three do nothing when the object lacks the component, and they leave
// its children alone.
void Engine::setVisible(GameObject& obj, bool on) {
  if (obj.sprite) obj.sprite->visible = on;
}

void Engine::setColliderEnabled(GameObject& obj, bool on) {
  if (obj.collider) obj.collider->enabled = on;
}

void Engine::setButtonEnabled(GameObject& obj, bool on) {
  if (obj.button) obj.button->enabled = on;
}

void Engine::setSortingOrder(GameObject& obj, int order) {
  if (obj.sprite) obj.sprite->order = order;
}

void Engine::setParent(GameObject& obj, GameObject* parent) {
  if (obj.parent == parent) return;
  for (GameObject* p = parent; p; p = p->parent) {
    if (p == &obj) return;  // never make an object its own ancestor
  }
  // World values must be read before the relink below, since they depend on the old parent.
  Vec3 wp = obj.worldPos();
  float wr = obj.worldRotZ();
  Vec3 ws = obj.worldScale();
  if (obj.parent) std::erase(obj.parent->children, &obj);
  obj.parent = parent;
  if (parent) parent->children.push_back(&obj);
  Vec3 ps = parent ? parent->worldScale() : Vec3{1, 1, 1};
  // Keeps the object looking the same under its new parent. With a world rotation of 90 and a
  // parent at 30, the local rotation becomes 60; a world scale of 3 under a parent scale of 2
  // becomes 1.5. An axis where the parent's scale is 0 takes the world scale, to avoid dividing by
  // zero.
  obj.localRot.z = wr - (parent ? parent->worldRotZ() : 0);
  obj.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                    ps.z != 0 ? ws.z / ps.z : ws.z};
  obj.setWorldPos(wp);
}

// Works in two passes: the whole subtree is cloned first, then scripts, sounds, effects and
// animators start, so a created() call already finds the copy's children in place. Needs a loaded
// scene.
GameObject& Engine::spawnCopy(const GameObject& src, Vec3 at) {
  std::function<GameObject*(const GameObject&, GameObject*)> clone =
      [&](const GameObject& s, GameObject* parent) -> GameObject* {
    auto o = std::make_unique<GameObject>();
    GameObject* raw = o.get();
    raw->name = s.name;
    raw->activeSelf = s.activeSelf;
    raw->localPos = s.localPos;
    raw->localRot = s.localRot;
    raw->localScale = s.localScale;
    if (!parent) {
      raw->anchorX = s.anchorX;
      raw->anchorY = s.anchorY;
      raw->anchorShift = s.anchorShift;
    }
    raw->sprite = s.sprite;
    raw->collider = s.collider;
    raw->button = s.button;
    if (s.sound) {
      raw->sound = s.sound;
      // The handle belongs to the source's voice; keeping it would let the copy stop that sound.
      raw->sound->handle = 0;
      raw->sound->pendingAt = -1;
    }
    if (s.effect) {
      raw->effect = EffectComp{s.effect->preset, s.effect->playOnStart, s.effect->presetData, {}};
    }
    raw->frames = s.frames;
    if (s.animator) {
      raw->animator = s.animator;
      raw->animator->begun = false;
    }
    raw->path = s.path;
    raw->scroll = s.scroll;
    raw->serial = scene_->nextSerial++;
    raw->parent = parent;
    if (parent) parent->children.push_back(raw);
    scene_->objects.push_back(std::move(o));
    for (const auto& sc : s.scripts) {
      if (!sc->attached_ || sc->removalPending_) continue;
      auto copy = SceneLoader::copyScript(*this, *sc, *raw);
      if (copy) raw->scripts.push_back(std::move(copy));
    }
    for (const GameObject* c : s.children) clone(*c, raw);
    return raw;
  };
  GameObject* root = clone(src, nullptr);
  // The root is placed so that its position plus the anchor shift gives the requested point: at x
  // 5 with a shift of 2, localPos.x is 3. The source's rotation is dropped, its scale kept.
  root->localPos = at - root->anchorShift;
  root->localRot = {};
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    callCreated(*o);
    if (o->sound && o->sound->playOnStart) playSound(*o);
    if (o->effect && o->effect->playOnStart) playEffect(*o);
    if (o->animator && o->animator->enabled) setAnimatorEnabled(*o, true);
    for (auto* c : o->children) stack.push_back(c);
  }
  return *root;
}

// Only notes the time; the earliest request wins. With removal due at 10, a call at time 8 with
// delay 1 moves it to 9, while delay 5 changes nothing. A negative delay counts as 0, and a
// negative destroyAt means none is due.
void Engine::destroy(GameObject& obj, float delay) {
  double at = time() + std::max(0.0f, delay);
  if (obj.destroyAt < 0 || at < obj.destroyAt) obj.destroyAt = at;
}

Script* Engine::addScript(GameObject& obj, std::string_view className) {
  const ScriptClass* c = scriptRegistry().get(className);
  if (!c) {
    warn("no script class " + std::string(className));
    return nullptr;
  }
  auto s = c->make();
  // The links are set before callCreated, so created() can already use the engine and the object.
  s->engine_ = this;
  s->object_ = &obj;
  s->class_ = c;
  Script* raw = s.get();
  obj.scripts.push_back(std::move(s));
  callCreated(obj);
  return raw;
}

// The script stays in the object's list here, so a loop that is running over that list is not
// disturbed.
void Engine::removeScript(Script& s) {
  s.removalPending_ = true;
}

void Engine::setScriptEnabled(Script& s, bool on) {
  s.enabled_ = on;
}

std::vector<Script*> Engine::liveScripts(GameObject& obj) const {
  std::vector<Script*> out;
  for (const auto& s : obj.scripts) {
    if (s->attached_ && s->enabled_) out.push_back(s.get());
  }
  return out;
}

}  // namespace tc
