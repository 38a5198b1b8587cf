/*
 * Fills the drop-rule table for the bowl and carries out what each rule does. Bringing an
 * ingredient over the bowl calls one of four pour methods, which removes the drag, hides a hint,
 * starts timed tweens and plays a group of its own. The blender's rule keeps its drag, so blend is
 * called again and again until the mixing layer shows the finishing frame; it then stops the
 * motion and sound and plays group "111".
 */
#include "recipes/pizza/piza_mixing.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// The blender never leaves this rectangle while it is held.
constexpr ClampRect kBlendArea{0.1005777f, 1.482754f, -0.5f, 0.4925765f};
// blend ends the mixing only when the mixing layer shows a frame of this name, so renaming the
// frame in the content means changing it here too.
constexpr const char* kDoneFrame = "mixxing-5";
}  // namespace

// The lambdas hold this, so a copy of the table would still act on this object. Only the blender's
// rule carries a rectangle.
Piza_mixing::Piza_mixing() {
  const DropZone bowl = DropZone::sprite(bowl_);
  rules_ = {
      {flour_, bowl, [this](RecipeDrag& d) { pourFlour(d); }},
      {jug_, bowl, [this](RecipeDrag& d) { pourWater(d); }},
      {baking_, bowl, [this](RecipeDrag& d) { pourBaking(d); }},
      {youget_, bowl, [this](RecipeDrag& d) { pourYoghurt(d); }},
      {blender_, bowl, [this](RecipeDrag& d) { blend(d); }, kBlendArea},
  };
}

// blend hides both of these again on its first frame in the bowl.
void Piza_mixing::blender_ind2() {
  setVisible(blenderInd_, true);
  setVisible(spIndCopy2_, true);
}

// In seconds: the flour tilts from 1 to 2.5, its layer grows from 2.5 to 5.5 and then sets off the
// reward, the tilt is undone at 6, and the flour slides away from 6.5 to 7.5.
void Piza_mixing::pourFlour(RecipeDrag& d) {
  log("in bowl");
  setVisible(blInd_, false);
  d.removeSelf();
  playSound(win_);
  playSoundAfter(flourSound_, 1.5f);
  setScriptEnabled(flour_, "jump", true);
  setSprite(flour_, "flour_fall");
  rotateTo(flour_, {0, 0, 52}, 1.5f, after(1));
  playEffect(bp_);
  scaleTo(flourLayer_, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo(flour_, {0, 0, 0}, 0, after(6));
  moveXTo(flour_, 8, 1, after(6.5f));
  playGroup(group1_);
}

void Piza_mixing::pourWater(RecipeDrag& d) {
  log("in bowl");
  d.removeSelf();
  setVisible(spInd1_, false);
  playSound(win_);
  playSoundAfter(addWater_, 0.5f);
  setScriptEnabled(jug_, "jump", true);
  setSprite(jug_, "jug-2");
  playEffect(pp_);
  scaleTo(waterLayer_, {1, 1, 0}, 3, after(1, d.soundPartical()));
  moveXTo(jug_, 8, 1, after(5));
  playGroup(group3_);
}

void Piza_mixing::pourBaking(RecipeDrag& d) {
  log("in bowl");
  d.removeSelf();
  setVisible(spInd2_, false);
  setScriptEnabled(baking_, "jump", true);
  playSound(win_);
  playSoundAfter(flourSound_, 1.5f);
  rotateTo(baking_, {0, 0, -56}, 1.5f, after(1));
  playEffect(gp_);
  scaleTo(bakingLayer_, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo(baking_, {0, 0, 0}, 0, after(6));
  moveXTo(baking_, -8, 1, after(6.5f));
  playGroup(group4_);
}

// The layer is full after 3 seconds, which sets off the reward, while yo_ goes on shrinking until
// 4.
void Piza_mixing::pourYoghurt(RecipeDrag& d) {
  log("in bowl");
  setVisible(spInd_, false);
  d.removeSelf();
  playSound(win_);
  rotateTo(youget_, {0, 0, -32.55f}, 1);
  setScriptEnabled(youget_, "jump", true);
  playEffect(mp_);
  playSoundAfter(milkS_, 1.3f);
  scaleTo(yo_, {0, 0, 0}, 3, after(1));
  scaleTo(yougetLayer_, {0.5905573f, 0.5905573f, 0}, 2, after(1, d.soundPartical()));
  moveXTo(youget_, -8, 1, after(5));
  playGroup(group2_);
}

// Runs on every drag frame of the blender inside the bowl: the dough's frame animation is
// the mixing progress, so it only advances while the blender is held there.
void Piza_mixing::blend(RecipeDrag& d) {
  setVisible(blenderInd_, false);
  setVisible(spIndCopy2_, false);
  setVisible(spInd2_, false);
  if (!isSoundPlaying(blenderSound_)) playSound(blenderSound_);
  // Tested before the play calls below, which would otherwise set the finished animation going
  // again.
  if (currentFrame(mixingLayer_) == kDoneFrame) {
    stopEffect(bul_);
    setAnimatorEnabled(mixingLayer_, false);
    setFrameAnimatorEnabled(mixingLayer_, false);
    stopAnimation(botom_);
    stopSound(blenderSound_);
    moveXTo(blender_, -8, 1, then(d.soundPartical()));
    playGroup(group111_);
    return;
  }
  playEffect(bul_);
  for (const Obj& layer : layers_) scaleTo(layer, {0, 0, 0}, 0.5f);
  playAnimation(mixingLayer_);
  resumeAnimation(mixingLayer_);
  scaleTo(mixingLayer_, {1, 1, 0}, 0);
  playAnimation(botom_);
  resumeAnimation(botom_);
  setAnimatorEnabled(mixingLayer_, true);
}

void Piza_mixing::registerClass(ScriptRegistry& r) {
  addCookingController<Piza_mixing>(r, "Piza_mixing")
      .op("bl_ind", &Piza_mixing::bl_ind)
      .op("sp_ind", &Piza_mixing::sp_ind)
      .op("sp_ind1", &Piza_mixing::sp_ind1)
      .op("sp_ind2", &Piza_mixing::sp_ind2)
      .op("blender_ind2", &Piza_mixing::blender_ind2)
      .op("Egg_anim", &Piza_mixing::Egg_anim)
      .routine("eg", &Piza_mixing::eg);
}

}  // namespace tc
