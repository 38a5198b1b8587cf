#include "behaviours/drag/recipe_drag.h"

#include <algorithm>

#include "behaviours/drag/tween_opts.h"
#include "platform/core/script_host.h"

namespace tc {

Vec3 ClampRect::apply(Vec3 p) const {
  return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z};
}

const DropRuleSource* findDropRuleSource(const ScriptHost& host) {
  const Scene* scene = host.scene();
  if (!scene) return nullptr;
  for (const auto& o : scene->objects) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& s : o->scripts) {
      if (!s->isAttached()) continue;
      if (auto* src = dynamic_cast<const DropRuleSource*>(s.get())) return src;
    }
  }
  return nullptr;
}

void RecipeDrag::fields(FieldBinder& b) {
  b.field("screenPoint", screenPoint);
  b.field("offset", offset);
  b.field("pos", pos);
}

Vec3 RecipeDrag::pointerPoint() const {
  Vec3 w = pointerWorld();
  w.z = screenPoint.z;
  return w;
}

void RecipeDrag::pointerDown() {
  offset = self().worldPos() - pointerPoint();
  setCursorVisible(true);
  pos = self().worldPos();
  playSound("add");
  ActionDownEvent.notify();
}

void RecipeDrag::drag() {
  const Vec3 p = pointerPoint() + offset;
  self().setWorldPos(p);
  runRules(p);
  ActionMoveEvent.notify();
}

void RecipeDrag::runRules(Vec3 p) {
  const DropRuleSource* source = findDropRuleSource(host());
  if (!source) return;
  const std::string& name = self().name;
  for (const DropRule& rule : source->dropRules()) {
    if (rule.dragged != name) continue;
    if (rule.clamp) {
      p = rule.clamp->apply(p);
      self().setWorldPos(p);
    }
    GameObject& zone = rule.zone.obj ? find(*rule.zone.obj) : find(rule.zone.name);
    const Bounds b =
        rule.zone.kind == DropZone::Kind::Sprite ? zone.spriteBounds() : zone.colliderBounds();
    if (!b.containsStrict(p.x, p.y)) continue;
    if (rule.when && !rule.when()) continue;
    if (rule.actions) rule.actions(*this);
  }
}

void RecipeDrag::pointerUp() {
  // A rule that took the script away this frame has already decided where the object stays.
  if (removalPending_ || !isAttached()) return;
  releaseActions(self().name);
  setCursorVisible(true);
  self().setWorldPos(pos);
  ActionUpEvent.notify();
}

void RecipeDrag::removeSelf() {
  host().removeScript(*this);
}

void RecipeDrag::Sound_partical() {
  playSound("done");
  playEffect("good");
}

// ---------------------------------------------------------------- burger and hot dog

void BurgerStyleDrag::releaseActions(std::string_view name) {
  if (name == "Mixing_spoon") {
    pauseAnimation("Mixing_layer");
    setAnimatorEnabled("Mixing_layer", false);
    stopEffect("bul");
    stopSound("mix_batter");
    setSprite("Mixing_spoon", "mixer-spoon1");
  } else if (name == "ketchup") {
    pauseTweens("sauce-2");
    stopEffect("kp");
  }
}

void BurgerStyleDrag::souc() {
  stopEffect("kp");
  rotateTo("ketchup", {0, 0, 0}, 0);
  setAnimatorEnabled("ketchup", false);
  moveXTo("ketchup", 8, 0, after(1));
  stopSound("pour1");
  playGroup("1");
  playGroup("2");
  playGroup("3");
}

void HotDog_Drage::bun() {
  setVisible("open-bun-1", true);
  setVisible("bun-up", false);
  setVisible("bun-down", false);
}

void HotDog_Drage::move() {
  log("in move");
  setVisible("katch", true);
  setVisible("katch1", false);
  playPath("katch");
  playEffect("kp");
  scaleTo("sauce-layer", {1, 1, 0}, 4.5f, after(2));
  moveXTo("katch", -8, 1, after(9));
  playGroup("111");
}

// ---------------------------------------------------------------- pizza

void Piza_Drage::fields(FieldBinder& b) {
  RecipeDrag::fields(b);
  b.field("f", f);
}

void Piza_Drage::Sound_partical() {
  playSound("fantastic");
  playSound("done");
  playEffect("good");
}

void Piza_Drage::releaseActions(std::string_view name) {
  if (name == "Rolar") {
    pauseTweens("mix");
    stopSound("roll_dough");
  } else if (name == "blender") {
    pauseAnimation("Mixing_layer");
    setAnimatorEnabled("Mixing_layer", false);
    stopEffect("bul");
    stopSound("Blender_Sound");
    stopAnimation("botom");
  } else if (name == "ketchup" || name == "butter1") {
    pauseTweens("sauce-2");
    stopEffect("kp");
  }
}

void Piza_Drage::souc() {
  stopEffect("kp");
  rotateTo("ketchup", {0, 0, 0}, 0, then(soundPartical()));
  setAnimatorEnabled("ketchup", false);
  moveXTo("ketchup", 8, 0, after(1));
  stopSound("pour1");
  playGroup("2");
}

void Piza_Drage::mov_rolar() {
  if (!f) {
    f = true;
    removeScript("Rolar", "Piza_Drage");
    moveXTo("Rolar", -8, 0, then(soundPartical()));
    stopSound("roll_dough");
  }
  playGroup("111");
}

void Piza_Drage::ind() {
  setVisible("h1", true);
}

// ---------------------------------------------------------------- plain drag

void Drag::fields(FieldBinder& b) {
  b.field("screenPoint", screenPoint);
  b.field("offset", offset);
}

void Drag::pointerDown() {
  Vec3 w = pointerWorld();
  w.z = screenPoint.z;
  offset = self().worldPos() - w;
  setCursorVisible(false);
  ActionDownEvent.notify();
}

void Drag::drag() {
  Vec3 w = pointerWorld();
  w.z = screenPoint.z;
  self().setWorldPos(w + offset);
  ActionMoveEvent.notify();
}

void Drag::pointerUp() {
  setCursorVisible(true);
  ActionUpEvent.notify();
}

}  // namespace tc
