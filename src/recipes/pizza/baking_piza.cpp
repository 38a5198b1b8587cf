#include "recipes/pizza/baking_piza.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// Where the pizza stands in the oven, and where it is served once baked.
constexpr Vec3 kInOven{-0.3779564f, 0.828644f, 0};
constexpr Vec3 kServed{-0.3566289f, -1.670453f, 0};
constexpr float kInOvenScale = 0.4840202f;
}  // namespace

Baking_piza::Baking_piza() {
  rules_ = {
      {piza_, DropZone::sprite(oven_), [this](RecipeDrag& d) { intoOven(d); }},
      {ketchup_, DropZone::sprite(p_), [this](RecipeDrag& d) { pourSauce(d); }},
      {butter1_, DropZone::sprite(kas_), [this](RecipeDrag& d) { addButter(d); }},
  };
}

void Baking_piza::fields(FieldBinder& b) {
  b.field("x", x);
  b.field("y", y);
  b.field("z", z);
}

void Baking_piza::update() {
  // Asked again every frame; the group ignores repeats.
  if (x > 0 && y > 0) playGroup(group1_);
  pollBackKey();
}

// The pizza's own hand is for the first sprinkle. It is asked for on a timer after the shelf's
// hand, and a child quick to sprinkle would see it come back over the oven door's hint.
void Baking_piza::finger_true() {
  const GameObject& pizza = find(piza_);
  const bool sprinkling = pizza.scriptOf("fingertoping1") != nullptr;
  if (sprinkling && find(empt_).children.empty()) setVisible(finger22_, true);
}

void Baking_piza::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(group1_);
}

// Keeps its drag script: every frame inside the oven starts the glide again, and the
// door closes half a second after the last of them.
void Baking_piza::intoOven(RecipeDrag& d) {
  setVisible(finger1_, false);
  scaleTo(piza_, {kInOvenScale, kInOvenScale, 0}, 0);
  rotateTo(piza_, {76.92f, 0, 0}, 1);
  moveTo(piza_, kInOven, 1.2f, then(d.completion(&Piza_Drage::ind)));
  setButtonEnabled(btn_, true);
  Baking_timer();
}

void Baking_piza::pourSauce(RecipeDrag& d) {
  log("in tray");
  setVisible(finger2_, false);
  d.removeSelf();
  localMoveTo(ketchup_, {1.16f, 0.17f, 0}, 0);
  playSoundAfter(pour1_, 0.5f);
  setAnimatorEnabled(ketchup_, true);
  rotateTo(ketchup_, {0, 0, 130}, 0.8f);
  playForward(sauce2_);
  colorTo(sauce2_, {1, 1, 1, 1}, 5.5f, after(1, d.completion(&Piza_Drage::souc)));
  playEffect(kp_);
}

void Baking_piza::addButter(RecipeDrag& d) {
  log("in tray");
  d.removeSelf();
  detach(butter1_);
  // Without a parent the local position is the world position.
  localMoveTo(butter1_, {-0.47f, 0.94f, 0}, 0);
  playGroup(group5_);
  playEffect(pr_);
  scaleTo(butter1_, {0, 0, 0}, 3.5f, after(2));
  playSoundAfter(btSound_, 1);
  scaleTo(butter_, {1, 1, 0}, 5, after(2, d.soundPartical()));
  moveXTo(plate_, 8, 1, after(5));
  moveXTo(kas_, 8, 1, after(5));
  playGroup(group4_);
  playGroup(group3_);
}

void Baking_piza::baking() {
  setColliderEnabled(ins_, false);
  setVisible(finger_, false);
  setVisible(finger1_, true);
  setButtonEnabled(door_, false);
  setSprite(door_, "oven-door-open");
  addScript(piza_, "Piza_Drage");
  setVisible(finger22_, false);
  setActive(c_, false);
  removeScript(piza_, "fingertoping1");
}

void Baking_piza::Baking_timer() {
  setButtonEnabled(door_, false);
  startRoutine("dorclose", dorclose());
}

Routine Baking_piza::dorclose() {
  co_await wait(0.5);
  setSprite(door_, "oven-close-door");
  // The closed door covers the pizza.
  setSortingOrder(door_, 110);
}

void Baking_piza::ovenbtn() {
  setVisible(h1_, false);
  setButtonEnabled(btn_, false);
  rotateTo(btn_, {0, 0, -55}, 1);
  destroyObject(h1_);
  startRoutine("baking_timer", baking_timer());
}

Routine Baking_piza::baking_timer() {
  co_await wait(0.5);
  playEffect(frig_);
  playSound(clock_);
  setSprite(p_, "d");
  co_await wait(1.5);
  colorTo(door1_, {1, 1, 1, 1}, 1.5f);
  rotateTo(btn_, {0, 0, 0}, 2.5f);
  playSoundAfter(ovenOk_, 1.5f);
  playEffect(b_);
  co_await wait(2);
  setSprite(door_, "oven-door-open");
  setVisible(door1_, false);
  co_await wait(1.5);
  playSoundAfter(nicelydone_, 0.5f);
  setSortingOrder(door_, 6);
  scaleTo(piza_, {1, 1, 0}, 0, after(1));
  rotateTo(piza_, {0, 0, 0}, 0, after(1.2f));
  moveTo(piza_, kServed, 1.2f);
  playSound(fantastic_);
  playSound(done_);
  playEffect(good_);
  moveXTo(oven_, 8, 1, after(1));
  playGroup(group111_);
  removeScript(piza_, "Piza_Drage");
  co_await wait(1.5);
}

void Baking_piza::registerClass(ScriptRegistry& r) {
  auto baking = addCookingController<Baking_piza>(r, "Baking_piza");
  baking.op("X", &Baking_piza::X)
      .op("Y", &Baking_piza::Y)
      .op("Z", &Baking_piza::Z)
      .op("f1", &Baking_piza::f1)
      .op("f2", &Baking_piza::f2)
      .op("finger_true", &Baking_piza::finger_true)
      .op("finger_false", &Baking_piza::finger_false)
      .op("BOxEnable", &Baking_piza::BOxEnable)
      .op("BOxDisable", &Baking_piza::BOxDisable)
      .op("hand", &Baking_piza::hand)
      .op("baking", &Baking_piza::baking)
      .op("Baking_timer", &Baking_piza::Baking_timer)
      .routine("dorclose", &Baking_piza::dorclose)
      .op("ovenbtn", &Baking_piza::ovenbtn)
      .routine("baking_timer", &Baking_piza::baking_timer);
  addSprinkleChoice(baking);
  addShelfScroll(baking);
  addRewardedUnlock(baking);
}

}  // namespace tc
