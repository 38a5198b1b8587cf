/*
 * Turns press, drag and release of a recipe object into movement plus the actions its scene asks
 * for. A press records the grip offset and the starting position; each drag frame moves the
 * object, then checks its position against the scene's rule table, whose actions receive the
 * script and may call back into it. A release runs steps chosen by the object's name and sends the
 * object back to where it was pressed. The plain drag consults no rules and keeps no position to
 * return to.
 */
#include "behaviours/drag/recipe_drag.h"

#include <algorithm>

#include "behaviours/drag/tween_opts.h"
#include "platform/core/script_host.h"

namespace tc {

Vec3 ClampRect::apply(Vec3 p) const {
  return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z};
}

// Returns the first attached rule source on an active object, in scene order, so a second source
// in the same scene is ignored. The search is repeated on each drag frame, so the answer follows
// objects being switched on or off.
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

// Press and drag both take their depth from screenPoint.z, so it cancels out and the object keeps
// its own: with screenPoint.z 0, an object at z 5 gets offset z 5 and is moved to 0 + 5.
Vec3 RecipeDrag::pointerPoint() const {
  Vec3 w = pointerWorld();
  w.z = screenPoint.z;
  return w;
}

void RecipeDrag::pointerDown() {
  offset = self().worldPos() - pointerPoint();
  setCursorVisible(true);
  pos = self().worldPos();
  playSound(add_);
  ActionDownEvent.notify();
}

void RecipeDrag::drag() {
  const Vec3 p = pointerPoint() + offset;
  self().setWorldPos(p);
  runRules(p);
  ActionMoveEvent.notify();
}

// The loop does not stop at the first match. A matching row runs again on every drag frame while
// the point stays in its zone, unless its action removes the script.
void RecipeDrag::runRules(Vec3 p) {
  const DropRuleSource* source = findDropRuleSource(host());
  if (!source) return;
  const std::string& name = self().name;
  for (const DropRule& rule : source->dropRules()) {
    if (rule.dragged != name) continue;
    if (rule.clamp) {
      // The clamped point replaces p for the rows that follow as well. With maxX 2, an x of 3
      // becomes 2, and the object is moved there before the zone is tested.
      p = rule.clamp->apply(p);
      self().setWorldPos(p);
    }
    GameObject& zone = find(*rule.zone.obj);
    const Bounds b =
        rule.zone.kind == DropZone::Kind::Sprite ? zone.spriteBounds() : zone.colliderBounds();
    if (!b.containsStrict(p.x, p.y)) continue;
    // Tested after the zone, so the condition is evaluated only while the point is inside.
    if (rule.when && !rule.when()) continue;
    if (rule.actions) rule.actions(*this);
  }
}

void RecipeDrag::pointerUp() {
  // A rule that took the script away this frame has already decided where the object stays.
  if (removalPending_ || !isAttached()) return;
  // Must come before the move back: these steps still find the object where it was let go, while
  // ActionUpEvent listeners find it at pos.
  releaseActions(self().name);
  setCursorVisible(true);
  self().setWorldPos(pos);
  ActionUpEvent.notify();
}

void RecipeDrag::removeSelf() {
  host().removeScript(*this);
}

void RecipeDrag::Sound_partical() {
  playSound(done_);
  playEffect(good_);
}

// ---------------------------------------------------------------- burger and hot dog

void BurgerStyleDrag::releaseActions(std::string_view name) {
  if (name == mixingSpoon_.name()) {
    pauseAnimation(mixingLayer_);
    setAnimatorEnabled(mixingLayer_, false);
    stopEffect(bul_);
    stopSound(mixBatter_);
    setSprite(mixingSpoon_, "mixer-spoon1");
  } else if (name == ketchup_.name()) {
    pauseTweens(sauce2_);
    stopEffect(kp_);
  }
}

// The bottle is straightened at once by a zero-length rotation, then jumps to x 8 one second
// later.
void BurgerStyleDrag::souc() {
  stopEffect(kp_);
  rotateTo(ketchup_, {0, 0, 0}, 0);
  setAnimatorEnabled(ketchup_, false);
  moveXTo(ketchup_, 8, 0, after(1));
  stopSound(pour1_);
  playGroup(sauced1_);
  playGroup(sauced2_);
  playGroup(sauced3_);
}

void HotDog_Drage::bun() {
  setVisible(openBun_, true);
  setVisible(bunUp_, false);
  setVisible(bunDown_, false);
}

void HotDog_Drage::move() {
  log("in move");
  setVisible(katch_, true);
  setVisible(katch1_, false);
  playPath(katch_);
  playEffect(kp_);
  // The sauce grows from second 2 to 6.5 (2 + 4.5); the bottle leaves at second 9 and is gone by
  // 10, so changing one delay means checking the other.
  scaleTo(sauceLayer_, {1, 1, 0}, 4.5f, after(2));
  moveXTo(katch_, -8, 1, after(9));
  playGroup(squeezed_);
}

// ---------------------------------------------------------------- pizza

void Piza_Drage::fields(FieldBinder& b) {
  RecipeDrag::fields(b);
  b.field("f", f);
}

// Callbacks made by soundPartical() reach this override through the virtual call, so pizza rules
// get the extra sound too.
void Piza_Drage::Sound_partical() {
  playSound(fantastic_);
  playSound(done_);
  playEffect(good_);
}

void Piza_Drage::releaseActions(std::string_view name) {
  if (name == rolar_.name()) {
    pauseTweens(mix_);
    stopSound(rollDough_);
  } else if (name == blender_.name()) {
    pauseAnimation(mixingLayer_);
    setAnimatorEnabled(mixingLayer_, false);
    stopEffect(bul_);
    stopSound(blenderSound_);
    stopAnimation(botom_);
  } else if (name == ketchup_.name() || name == butter1_.name()) {
    pauseTweens(sauce2_);
    stopEffect(kp_);
  }
}

void Piza_Drage::souc() {
  stopEffect(kp_);
  // The reward hangs on the end of this zero-length rotation, so callers of souc need not give it
  // themselves.
  rotateTo(ketchup_, {0, 0, 0}, 0, then(soundPartical()));
  setAnimatorEnabled(ketchup_, false);
  moveXTo(ketchup_, 8, 0, after(1));
  stopSound(pour1_);
  playGroup(sauced_);
}

// The first call takes the drag script off the pin, moves it away and gives the reward. Later
// calls on the same script find f set and only play the group.
void Piza_Drage::mov_rolar() {
  if (!f) {
    f = true;
    removeScript(rolar_, "Piza_Drage");
    moveXTo(rolar_, -8, 0, then(soundPartical()));
    stopSound(rollDough_);
  }
  playGroup(rolled_);
}

void Piza_Drage::ind() {
  setVisible(h1_, true);
}

// ---------------------------------------------------------------- plain drag

void Drag::fields(FieldBinder& b) {
  b.field("screenPoint", screenPoint);
  b.field("offset", offset);
}

// Hides the cursor for the length of the drag; pointerUp shows it again.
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

// ---------------------------------------------------------------- registration

void Burger_Drage::registerClass(ScriptRegistry& r) {
  r.add<Burger_Drage>("Burger_Drage")
      .op("Sound_partical", &Burger_Drage::Sound_partical)
      .op("souc", &Burger_Drage::souc);
}

void HotDog_Drage::registerClass(ScriptRegistry& r) {
  r.add<HotDog_Drage>("HotDog_Drage")
      .op("Sound_partical", &HotDog_Drage::Sound_partical)
      .op("souc", &HotDog_Drage::souc)
      .op("bun", &HotDog_Drage::bun)
      .op("move", &HotDog_Drage::move);
}

void Piza_Drage::registerClass(ScriptRegistry& r) {
  r.add<Piza_Drage>("Piza_Drage")
      .op("Sound_partical", &Piza_Drage::Sound_partical)
      .op("souc", &Piza_Drage::souc)
      .op("mov_rolar", &Piza_Drage::mov_rolar)
      .op("ind", &Piza_Drage::ind);
}

void Drag::registerClass(ScriptRegistry& r) {
  r.add<Drag>("Drag");
}

}  // namespace tc
