/*
 * Fries the onion as a chain of drops: the constructor pairs each thing the child drags with the
 * place it must reach and a handler, and the handlers time their movements by delays. Work that
 * has to wait for an earlier stage runs as a routine: the red powder's drop starts bb(), which
 * browns the onion, and the spoon's two drops start beef1() and beef2(), which share portion().
 * The handlers do not check what is already in the pan, so the red powder has to be the last
 * filling.
 */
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
  const DropZone pan = DropZone::sprite(pan_);
  rules_.emplace_back(plate_, pan, [this](RecipeDrag& d) {
    log("in bowl");
    setVisible(plateInd_, false);
    // Taking the drag script off makes this a single drop; left on, it would run the handler again
    // while the plate stays over the pan.
    d.removeSelf();
    playSound(win_);
    playSoundAfter(addThing_, 1.5f);
    moveTo(plate_, kOverPanPlate, 0.5f);
    rotateTo(plate_, {0, 0, 52}, 1.5f, after(1));
    playEffect(pp_);
    // The plate tilts from 1 s to 2.5 s. The onion on it shrinks from 2 s to 5.5 s while the onion
    // in the pan grows from 2.5 s to 5.5 s, so one seems to fall into the other. The plate is
    // upright again at 6 s, before it slides off at 6.5 s.
    scaleTo(onion_, {0, 0, 0}, 3.5f, after(2));
    scaleTo(onionPan_, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
    rotateTo(plate_, {0, 0, 0}, 0, after(6));
    moveXTo(plate_, -8, 1, after(6.5f));
    playGroup(group4_);
  });
  rules_.emplace_back(oilBowl_, pan, [this](RecipeDrag& d) {
    log("in tray");
    setVisible(oilInd_, false);
    d.removeSelf();
    setScriptEnabled(oilBowl_, "jump", true);
    rotateTo(oilBowl_, {0, 0, 41}, 0.5f, after(0.5f));
    growLayer(d, oilLayer_, 3, 1);
    playEffect(oilPar_);
    pourOut(oilBowl_, oil_, bul_, por_);
    playGroup(group2_);
  });
  rules_.emplace_back(saltBowl_, pan, [this](RecipeDrag& d) {
    placeSpiceBowl(d, saltBowl_);
    growLayer(d, saltLayer_, 2.5f, 1);
    pourOut(saltBowl_, salt_, saltPar_, addPowder_);
    playGroup(group5_);
  });
  rules_.emplace_back(redBowl_, pan, [this](RecipeDrag& d) {
    placeSpiceBowl(d, redBowl_);
    growLayer(d, redLayer_, 2, 0.6f);
    pourOut(redBowl_, red_, redPar_, addPowder_);
    bar();
  });
  // A portion's collider is its zone: the second can be reached only once the first is out.
  rules_.emplace_back(fryinSpoon_, DropZone::collider(onion1_), [this](RecipeDrag& d) {
    log("in tray");
    setVisible(finger_, false);
    log("in tray");
    d.removeSelf();
    localMoveTo(fryinSpoon_, {-2.002561f, 0.9722712f, 0}, 0);
    setSortingOrder(fryinSpoon_, 4);
    onion_fry1();
    scaleTo(ind1_, {0, 0, 0}, 0);
  });
  rules_.emplace_back(fryinSpoon_, DropZone::collider(onion2_), [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    localMoveTo(fryinSpoon_, {-1.002561f, 0.9722712f, 0}, 0);
    // The first portion left the spoon at order 25, so it is put back to 4 until portion() raises
    // it again.
    setSortingOrder(fryinSpoon_, 4);
    onion_fry2();
  });
}

void HOtdogBagkin_Scene3::start() {
  playGroup(group12_);
  startRoutine("showHand", showHand());
}

Routine HOtdogBagkin_Scene3::showHand() {
  co_await wait(1.3);
  // A child who lit the stove before the hint came needs no hint for it: a hand shown now
  // would point at the knob for the rest of the scene.
  const GameObject& knob = find(btn_);
  // stove() switches this button off, so a disabled button means the flame is already lit. A knob
  // without a button gets the hint.
  if (knob.button && !knob.button->enabled) co_return;
  scaleTo(hand_, {1, 1, 0}, 0);
}

void HOtdogBagkin_Scene3::pourOut(const Obj& bowl, const Obj& content, const Obj& effect,
                                  const Obj& sound) {
  playEffect(effect);
  playSoundAfter(sound, 1);
  playSoundAfter(nice_, 4);
  // Counted from the drop, the content empties from 1 s to 3.5 s, the bowl straightens from 4 s to
  // 4.5 s and leaves at 5 s. A longer emptying needs the two later delays moved as well, or the
  // bowl turns back while still pouring.
  scaleTo(content, {0, 0, 0}, 2.5f, after(1));
  rotateTo(bowl, {0, 0, 0}, 0.5f, after(4));
  moveXTo(bowl, 8, 0.5f, after(5));
}

void HOtdogBagkin_Scene3::placeSpiceBowl(RecipeDrag& d, const Obj& bowl) {
  log("in tray");
  setVisible(oilInd_, false);
  d.removeSelf();
  moveTo(bowl, kOverPanBowl, 0.5f);
  rotateTo(bowl, {0, 0, 41}, 0.5f, after(0.5f));
}

void HOtdogBagkin_Scene3::growLayer(RecipeDrag& d, const Obj& layer, float duration, float delay) {
  // The reward hangs on the end of the growth, at delay plus duration: 1 + 2.5 = 3.5 s for the
  // salt, just as pourOut() has emptied its bowl, and 0.6 + 2 = 2.6 s for the red powder.
  scaleTo(layer, {1, 1, 0}, duration, after(delay, d.soundPartical()));
}

Routine HOtdogBagkin_Scene3::bb() {
  log("in corotation");
  co_await wait(4);
  setVisible(bar_, true);
  co_await wait(3);
  playSound(fry_);
  // The raw onion and the spices fade as the browned portions come through.
  colorTo(onionPan_, {1, 1, 1, 0}, 2.5f);
  colorTo(onion1_, {1, 1, 1, 1}, 2.5f);
  colorTo(onion2_, {1, 1, 1, 1}, 1.5f);
  colorTo(saltLayer_, {1, 1, 1, 0}, 1.5f);
  colorTo(redLayer_, {1, 1, 1, 0}, 1.5f);
  // This wait must outlast the longest fade above, 2.5 s, so that the portions are fully visible
  // before the groups for the next step play.
  co_await wait(3);
  playSound(nicelydone_);
  playSound(done_);
  playEffect(good_);
  stopSound(fry_);
  setVisible(bar_, false);
  playGroup(group7_);
  playGroup(group6_);
}

Routine HOtdogBagkin_Scene3::beef1() {
  return portion(onion1_, {1.917797f, 0.01348772f, 0}, false);
}

Routine HOtdogBagkin_Scene3::beef2() {
  return portion(onion2_, {2.47f, 0.05357718f, 0}, true);
}

// The onion is held by reference across the waits, so callers must pass an object that outlives
// the routine, as the members given by beef1() and beef2() do. The target is taken by value
// because the callers build it on the spot.
Routine HOtdogBagkin_Scene3::portion(const Obj& onion, Vec3 spoonTarget, bool last) {
  co_await wait(0.5);
  moveTo(onion, find(g_).worldPos(), 0.7f);
  scaleTo(onion, {0.5f, 0.5f, 0}, 0.5f);
  co_await wait(2);
  // As a child of the spoon the onion is carried along by the spoon's glide; its order of 26 keeps
  // it drawn above the spoon's 25.
  setParent(onion, fryinSpoon_);
  setSortingOrder(fryinSpoon_, 25);
  setSortingOrder(onion, 26);
  localMoveTo(fryinSpoon_, spoonTarget, 1.5f);
  co_await wait(1);
  scaleTo(onion, {0.7f, 0.7f, 0}, 0);
  co_await wait(1);
  // The two waits of 1 s cover the spoon's glide of 1.5 s, so the onion is let go only after
  // arrival. Still attached, it would follow the spoon back to the pan.
  detach(onion);
  setSortingOrder(onion, 5);
  if (!last) {
    // The spoon goes back for the second portion; only that one can be reached now.
    addScript(fryinSpoon_, "HotDog_Drage");
    setColliderEnabled(onion1_, false);
    setColliderEnabled(onion2_, true);
  } else {
    setColliderEnabled(onion2_, false);
  }
  playSound(nicelydone_);
  playSound(done_);
  playEffect(good_);
  if (!last) co_return;
  co_await wait(0.5);
  playGroup(group111_);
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
      .routine("beef2", &HOtdogBagkin_Scene3::beef2);
}

}  // namespace tc
