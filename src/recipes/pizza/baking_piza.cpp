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
      {"piza", DropZone::sprite("oven"), [this](RecipeDrag& d) { intoOven(d); }},
      {"ketchup", DropZone::sprite("p"), [this](RecipeDrag& d) { pourSauce(d); }},
      {"butter1", DropZone::sprite("kas"), [this](RecipeDrag& d) { addButter(d); }},
  };
}

void Baking_piza::fields(FieldBinder& b) {
  b.field("x", x);
  b.field("y", y);
  b.field("z", z);
}

void Baking_piza::update() {
  // Asked again every frame; the group ignores repeats.
  if (x > 0 && y > 0) playGroup("1");
  pollBackKey();
}

void Baking_piza::hand() {
  scaleTo("hand", {2, 2, 0}, 0);
  playGroup("1");
}

// Keeps its drag script: every frame inside the oven starts the glide again, and the
// door closes half a second after the last of them.
void Baking_piza::intoOven(RecipeDrag& d) {
  setVisible("finger1", false);
  scaleTo("piza", {kInOvenScale, kInOvenScale, 0}, 0);
  rotateTo("piza", {76.92f, 0, 0}, 1);
  moveTo("piza", kInOven, 1.2f, then(d.completion(&Piza_Drage::ind)));
  setButtonEnabled("btn", true);
  Baking_timer();
}

void Baking_piza::pourSauce(RecipeDrag& d) {
  log("in tray");
  setVisible("finger2", false);
  d.removeSelf();
  localMoveTo("ketchup", {1.16f, 0.17f, 0}, 0);
  playSoundAfter("pour1", 0.5f);
  setAnimatorEnabled("ketchup", true);
  rotateTo("ketchup", {0, 0, 130}, 0.8f);
  playForward("sauce-2");
  colorTo("sauce-2", {1, 1, 1, 1}, 5.5f, after(1, d.completion(&Piza_Drage::souc)));
  playEffect("kp");
}

void Baking_piza::addButter(RecipeDrag& d) {
  log("in tray");
  d.removeSelf();
  detach("butter1");
  // Without a parent the local position is the world position.
  localMoveTo("butter1", {-0.47f, 0.94f, 0}, 0);
  playGroup("5");
  playEffect("pr");
  scaleTo("butter1", {0, 0, 0}, 3.5f, after(2));
  playSoundAfter("bt_sound", 1);
  scaleTo("butter", {1, 1, 0}, 5, after(2, d.soundPartical()));
  moveXTo("plate", 8, 1, after(5));
  moveXTo("kas", 8, 1, after(5));
  playGroup("4");
  playGroup("3");
}

void Baking_piza::baking() {
  setColliderEnabled("ins", false);
  setVisible("finger", false);
  setVisible("finger1", true);
  setButtonEnabled("door", false);
  setSprite("door", "oven-door-open");
  addScript("piza", "Piza_Drage");
  setVisible("finger22", false);
  setActive("C", false);
  removeScript("piza", "fingertoping1");
}

void Baking_piza::Baking_timer() {
  setButtonEnabled("door", false);
  startRoutine("dorclose", dorclose());
}

Routine Baking_piza::dorclose() {
  co_await wait(0.5);
  setSprite("door", "oven-close-door");
  // The closed door covers the pizza.
  setSortingOrder("door", 110);
}

void Baking_piza::ovenbtn() {
  setVisible("h1", false);
  setButtonEnabled("btn", false);
  rotateTo("btn", {0, 0, -55}, 1);
  destroyObject("h1");
  startRoutine("baking_timer", baking_timer());
}

Routine Baking_piza::baking_timer() {
  co_await wait(0.5);
  playEffect("frig");
  playSound("clock");
  setSprite("p", "d");
  co_await wait(1.5);
  colorTo("door1", {1, 1, 1, 1}, 1.5f);
  rotateTo("btn", {0, 0, 0}, 2.5f);
  playSoundAfter("oven_ok", 1.5f);
  playEffect("b");
  co_await wait(2);
  setSprite("door", "oven-door-open");
  setVisible("door1", false);
  co_await wait(1.5);
  playSoundAfter("nicelydone", 0.5f);
  setSortingOrder("door", 6);
  scaleTo("piza", {1, 1, 0}, 0, after(1));
  rotateTo("piza", {0, 0, 0}, 0, after(1.2f));
  moveTo("piza", kServed, 1.2f);
  playSound("fantastic");
  playSound("done");
  playEffect("good");
  moveXTo("oven", 8, 1, after(1));
  playGroup("111");
  removeScript("piza", "Piza_Drage");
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
      .routine("baking_timer", &Baking_piza::baking_timer)
      .needs({"piza",  "p",       "ketchup",    "sauce-2",   "butter1",  "kas",   "butter",
              "plate", "empt",    "C",          "ins",       "door",     "door1", "oven",
              "btn",   "finger",  "finger1",    "finger2",   "finger22", "h1",    "hand",
              "kp",    "pr",      "frig",       "b",         "good",     "pour1", "bt_sound",
              "clock", "oven_ok", "nicelydone", "fantastic", "done"})
      .groups({"1", "2", "3", "4", "5", "112", "111"});
  addSprinkleChoice(baking);
  addShelfScroll(baking);
  addRewardedUnlock(baking);
}

}  // namespace tc
