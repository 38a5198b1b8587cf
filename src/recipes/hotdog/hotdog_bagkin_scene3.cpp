#include "recipes/hotdog/hotdog_bagkin_scene3.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// Where the plate and the spice bowls are held over the pan.
constexpr Vec3 kOverPanPlate{0.2495728f, 1.54f, 0};
constexpr Vec3 kOverPanBowl{0.2495728f, 1.3f, 0};
}  // namespace

HOtdogBagkin_Scene3::HOtdogBagkin_Scene3() {
  const DropZone pan = DropZone::sprite("pan");
  rules_.emplace_back("plate", pan, [this](RecipeDrag& d) {
    log("in bowl");
    setVisible("plate_ind", false);
    d.removeSelf();
    playSound("win");
    playSoundAfter("add_thing", 1.5f);
    moveTo("plate", kOverPanPlate, 0.5f);
    rotateTo("plate", {0, 0, 52}, 1.5f, after(1));
    playEffect("pp");
    scaleTo("onion", {0, 0, 0}, 3.5f, after(2));
    scaleTo("onion_pan", {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
    rotateTo("plate", {0, 0, 0}, 0, after(6));
    moveXTo("plate", -8, 1, after(6.5f));
    playGroup("4");
  });
  rules_.emplace_back("oil_bowl", pan, [this](RecipeDrag& d) {
    log("in tray");
    setVisible("oil_ind", false);
    d.removeSelf();
    setScriptEnabled("oil_bowl", "jump", true);
    rotateTo("oil_bowl", {0, 0, 41}, 0.5f, after(0.5f));
    growLayer(d, "oil_layer", 3, 1);
    playEffect("oil_par");
    pourOut("oil_bowl", "oil", "bul", "por");
    playGroup("2");
  });
  rules_.emplace_back("salt_bowl", pan, [this](RecipeDrag& d) {
    placeSpiceBowl(d, "salt_bowl");
    growLayer(d, "salt_layer", 2.5f, 1);
    pourOut("salt_bowl", "salt", "salt_par", "add_powder");
    playGroup("5");
  });
  rules_.emplace_back("red_bowl", pan, [this](RecipeDrag& d) {
    placeSpiceBowl(d, "red_bowl");
    growLayer(d, "red_layer", 2, 0.6f);
    pourOut("red_bowl", "red", "red_par", "add_powder");
    bar();
  });
  // A portion's collider is its zone: the second can be reached only once the first is out.
  rules_.emplace_back("fryin_spoon", DropZone::collider("onion1"), [this](RecipeDrag& d) {
    log("in tray");
    setVisible("finger", false);
    log("in tray");
    d.removeSelf();
    localMoveTo("fryin_spoon", {-2.002561f, 0.9722712f, 0}, 0);
    setSortingOrder("fryin_spoon", 4);
    onion_fry1();
    scaleTo("ind1", {0, 0, 0}, 0);
  });
  rules_.emplace_back("fryin_spoon", DropZone::collider("onion2"), [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    localMoveTo("fryin_spoon", {-1.002561f, 0.9722712f, 0}, 0);
    setSortingOrder("fryin_spoon", 4);
    onion_fry2();
  });
}

void HOtdogBagkin_Scene3::start() {
  playGroup("12");
  startRoutine("showHand", showHand());
}

Routine HOtdogBagkin_Scene3::showHand() {
  co_await wait(1.3);
  // A child who lit the stove before the hint came needs no hint for it: a hand shown now
  // would point at the knob for the rest of the scene.
  const GameObject& knob = find("btn");
  if (knob.button && !knob.button->enabled) co_return;
  scaleTo("hand", {1, 1, 0}, 0);
}

void HOtdogBagkin_Scene3::pourOut(const char* bowl, const char* content, const char* effect,
                                  const char* sound) {
  playEffect(effect);
  playSoundAfter(sound, 1);
  playSoundAfter("nice", 4);
  scaleTo(content, {0, 0, 0}, 2.5f, after(1));
  rotateTo(bowl, {0, 0, 0}, 0.5f, after(4));
  moveXTo(bowl, 8, 0.5f, after(5));
}

void HOtdogBagkin_Scene3::placeSpiceBowl(RecipeDrag& d, const char* bowl) {
  log("in tray");
  setVisible("oil_ind", false);
  d.removeSelf();
  moveTo(bowl, kOverPanBowl, 0.5f);
  rotateTo(bowl, {0, 0, 41}, 0.5f, after(0.5f));
}

void HOtdogBagkin_Scene3::growLayer(RecipeDrag& d, const char* layer, float duration, float delay) {
  scaleTo(layer, {1, 1, 0}, duration, after(delay, d.soundPartical()));
}

Routine HOtdogBagkin_Scene3::bb() {
  log("in corotation");
  co_await wait(4);
  setVisible("bar", true);
  co_await wait(3);
  playSound("fry");
  // The raw onion and the spices fade as the browned portions come through.
  colorTo("onion_pan", {1, 1, 1, 0}, 2.5f);
  colorTo("onion1", {1, 1, 1, 1}, 2.5f);
  colorTo("onion2", {1, 1, 1, 1}, 1.5f);
  colorTo("salt_layer", {1, 1, 1, 0}, 1.5f);
  colorTo("red_layer", {1, 1, 1, 0}, 1.5f);
  co_await wait(3);
  playSound("nicelydone");
  playSound("done");
  playEffect("good");
  stopSound("fry");
  setVisible("bar", false);
  playGroup("7");
  playGroup("6");
}

Routine HOtdogBagkin_Scene3::beef1() {
  return portion("onion1", {1.917797f, 0.01348772f, 0}, false);
}

Routine HOtdogBagkin_Scene3::beef2() {
  return portion("onion2", {2.47f, 0.05357718f, 0}, true);
}

Routine HOtdogBagkin_Scene3::portion(const char* onion, Vec3 spoonTarget, bool last) {
  co_await wait(0.5);
  moveTo(onion, find("g").worldPos(), 0.7f);
  scaleTo(onion, {0.5f, 0.5f, 0}, 0.5f);
  co_await wait(2);
  setParent(onion, "fryin_spoon");
  setSortingOrder("fryin_spoon", 25);
  setSortingOrder(onion, 26);
  localMoveTo("fryin_spoon", spoonTarget, 1.5f);
  co_await wait(1);
  scaleTo(onion, {0.7f, 0.7f, 0}, 0);
  co_await wait(1);
  detach(onion);
  setSortingOrder(onion, 5);
  if (!last) {
    // The spoon goes back for the second portion; only that one can be reached now.
    addScript("fryin_spoon", "HotDog_Drage");
    setColliderEnabled("onion1", false);
    setColliderEnabled("onion2", true);
  } else {
    setColliderEnabled("onion2", false);
  }
  playSound("nicelydone");
  playSound("done");
  playEffect("good");
  if (!last) co_return;
  co_await wait(0.5);
  playGroup("111");
}

void HOtdogBagkin_Scene3::registerClass(ScriptRegistry& r) {
  addCookingController<HOtdogBagkin_Scene3>(r, "HOtdogBagkin_Scene3")
      .op("stove", &HOtdogBagkin_Scene3::stove)
      .op("bar", &HOtdogBagkin_Scene3::bar)
      .op("onion_fry1", &HOtdogBagkin_Scene3::onion_fry1)
      .op("onion_fry2", &HOtdogBagkin_Scene3::onion_fry2)
      .op("in_bf", &HOtdogBagkin_Scene3::in_bf)
      .op("in_bow", &HOtdogBagkin_Scene3::in_bow)
      .op("ind1", &HOtdogBagkin_Scene3::ind1)
      .op("plate", &HOtdogBagkin_Scene3::plate)
      .op("hane2", &HOtdogBagkin_Scene3::hane2)
      .routine("bb", &HOtdogBagkin_Scene3::bb)
      .routine("beef1", &HOtdogBagkin_Scene3::beef1)
      .routine("beef2", &HOtdogBagkin_Scene3::beef2)
      .needs({"hand",    "btn",        "fir",        "gas_burning", "pan",         "oil_bowl",
              "oil",     "oil_layer",  "oil_par",    "bul",         "por",         "oil_ind",
              "plate",   "onion",      "onion_pan",  "pp",          "plate_ind",   "salt_bowl",
              "salt",    "salt_layer", "salt_par",   "red_bowl",    "red",         "red_layer",
              "red_par", "win",        "add_thing",  "add_powder",  "nice",        "bar",
              "fry",     "onion1",     "onion2",     "g",           "fryin_spoon", "finger",
              "ind1",    "ind_bf",     "nicelydone", "done",        "good"})
      .groups({"12", "1", "2", "4", "5", "6", "7", "111"});
}

}  // namespace tc
