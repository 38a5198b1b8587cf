/*
 * Turns each drop into the bowl into a timed sequence: the container tips, its content shrinks
 * while the matching layer in the bowl grows, and the container slides away. The constructor
 * builds one rule per dragged item; tipSteps or spoonSteps opens the sequence and pourSteps
 * carries it on, with delays counted from the drop. The mixing spoon differs: it stays draggable,
 * and stir runs repeatedly until the batter reaches the frame that ends it.
 */
#include "recipes/burger/mixiing_scene1.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// The stirring spoon never leaves this rectangle while it is held.
constexpr ClampRect kStirArea{-0.6f, 0.8755081f, -0.05538142f, 0.8327373f};
}  // namespace

Mixiing_Scene1::Mixiing_Scene1() {
  const DropZone bowl = DropZone::sprite(bowl_);
  rules_ = {
      {beefBowl_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         setVisible(blInd_, false);
         d.removeSelf();
         // tipSteps and pourSteps turn the same bowl, so their times must stay apart: the tilt
         // ends at 2.5 s and the turn back comes at 6 s.
         tipSteps(beefBowl_);
         pourSteps(d, bp_, bf_, beef_, beefBowl_);
         playGroup(group1_);
       }},
      {onionBowl_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible(blInd_, false);
         tipSteps(onionBowl_);
         pourSteps(d, pp_, pf_, onion_, onionBowl_);
         playGroup(group3_);
       }},
      {garlicBowl_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible(blInd_, false);
         tipSteps(garlicBowl_);
         pourSteps(d, gp_, gf_, garlic_, garlicBowl_);
         playGroup(group4_);
       }},
      {spoon_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         setVisible(spInd1_, false);
         d.removeSelf();
         spoonSteps(spoon_, -9, {1.88f, 2.3f, 0});
         pourSteps(d, pp1_, sp_, bPoder_, spoon_);
         // The spoon is the container here and leaves at 6.5 s through pourSteps; the bowl follows
         // it at 6.8 s.
         sendOff(poderBowl_, 6.8f, group5_);
       }},
      {spoon1_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible(spInd_, false);
         spoonSteps(spoon1_, 9, {4.524734f, 2.263093f, 0});
         pourSteps(d, sl_, sp1_, salt_, spoon1_);
         sendOff(saltBowl_, 6.8f, group6_);
       }},
      {spoon2_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible(spInd1_, false);
         spoonSteps(spoon2_, -9, {1.88f, 2.3f, 0});
         pourSteps(d, p1_, sp2_, souce_, spoon2_);
         sendOff(souceBowl_, 6.8f, group7_);
       }},
      {milk_, bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         playSound(win_);
         setScriptEnabled(milk_, "jump", true);
         setSprite(milk_, "milk1");
         playEffect(mp_);
         playSoundAfter(milkS_, 1.3f);
         // Milk does not go through pourSteps: no content is shrunk, only the layer grows, from
         // 2.5 s to 5.5 s, and the milk slides off one second later.
         scaleTo(milkLayer_, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
         sendOff(milk_, 6.5f, group2_);
       }},
      {mixingSpoon_, bowl, [this](RecipeDrag& d) { stir(d); }, kStirArea},
  };
}

// The turn runs from 1 s to 2.5 s, so the bowl is fully tilted just as pourSteps starts growing
// the layer.
void Mixiing_Scene1::tipSteps(const Obj& bowl) {
  playSound(win_);
  playSoundAfter(addThing_, 1.5f);
  setScriptEnabled(bowl, "jump", true);
  rotateTo(bowl, {0, 0, -52}, 1.5f, after(1));
}

// The target is relative to the spoon's parent. The move runs from 1.2 s to 1.7 s, inside the turn
// from 1 s to 2.5 s.
void Mixiing_Scene1::spoonSteps(const Obj& spoon, float angle, Vec3 target) {
  playSound(win_);
  playSoundAfter(flourSound_, 2);
  rotateTo(spoon, {0, 0, angle}, 1.5f, after(1));
  localMoveTo(spoon, target, 0.5f, after(1.2f));
}

// The content shrinks from 2 s for 3.5 s and the layer grows from 2.5 s for 3 s, so both end at
// 5.5 s. A changed delay needs a matching duration to keep them together. The container is
// straightened at 6 s, before it leaves at 6.5 s.
void Mixiing_Scene1::pourSteps(RecipeDrag& d, const Obj& effect, const Obj& content,
                               const Obj& layer, const Obj& container) {
  playEffect(effect);
  scaleTo(content, {0, 0, 0}, 3.5f, after(2));
  scaleTo(layer, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo(container, {0, 0, 0}, 0, after(6));
  moveXTo(container, -8, 1, after(6.5f));
}

// Only the slide waits for the delay; the group is started right away.
void Mixiing_Scene1::sendOff(const Obj& obj, float delay, const Group& group) {
  moveXTo(obj, -8, 1, after(delay));
  playGroup(group);
}

// Runs on every drag frame of the spoon inside the bowl: the batter's frame animation is
// the stirring progress, so it only advances while the spoon is held there.
void Mixiing_Scene1::stir(RecipeDrag& d) {
  setVisible(spInd2_, false);
  setSprite(mixingSpoon_, "mixer-spoon-2");
  // Without this check the sound would be started afresh on every drag frame.
  if (!isSoundPlaying(mixBatter_)) playSound(mixBatter_);
  // The end of stirring is recognised by the frame's name, so renaming that frame means changing
  // this test. Both animators go off to hold the batter there, and the return keeps the code below
  // from starting it again.
  if (currentFrame(mixingLayer_) == "mixing 3") {
    stopEffect(bul_);
    setAnimatorEnabled(mixingLayer_, false);
    setFrameAnimatorEnabled(mixingLayer_, false);
    stopSound(mixBatter_);
    moveXTo(mixingSpoon_, -8, 1, then(d.soundPartical()));
    playGroup(group111_);
    return;
  }
  playEffect(bul_);
  // The separate layers take 0.5 s to shrink while the batter is at full size at once, so the bowl
  // is not left empty in between.
  for (const Obj& layer : layers_) scaleTo(layer, {0, 0, 0}, 0.5f);
  scaleTo(mixingLayer_, {1, 1, 0}, 0);
  playAnimation(mixingLayer_);
  resumeAnimation(mixingLayer_);
  setAnimatorEnabled(mixingLayer_, true);
}

void Mixiing_Scene1::registerClass(ScriptRegistry& r) {
  // Egg_anim and eg are inherited. The strings are the registered names and stay the same if a
  // method is renamed.
  addCookingController<Mixiing_Scene1>(r, "Mixiing_Scene1")
      .op("Egg_anim", &Mixiing_Scene1::Egg_anim)
      .routine("eg", &Mixiing_Scene1::eg)
      .op("bl_ind", &Mixiing_Scene1::bl_ind)
      .op("sp_ind", &Mixiing_Scene1::sp_ind)
      .op("sp_ind1", &Mixiing_Scene1::sp_ind1)
      .op("sp_ind2", &Mixiing_Scene1::sp_ind2);
}

}  // namespace tc
