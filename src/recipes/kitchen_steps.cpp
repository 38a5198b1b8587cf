/*
 * Runs two shared tap steps, cracking an egg and lighting a stove; each first disables its own
 * button, so a second tap cannot start it again.
 */
#include "recipes/kitchen_steps.h"

#include "behaviours/drag/tween_opts.h"

namespace tc {

void EggCrackScene::Egg_anim() {
  setButtonEnabled(wholeEgg_, false);
  startRoutine("eg", eg());
}

Routine EggCrackScene::eg() {
  co_await wait(0.5);
  playSound(addEgg_);
  playAnimation(wholeEgg_);
  // The whole egg goes at 1.1 s and this one shows at 1.2 s, so the two are not seen together.
  scaleTo(egg_, {1, 1, 0}, 0, after(1.2f));
  destroyObject(wholeEgg_, 1.1f);
  playGroup(cracked_);
}

void StoveScene::stove() {
  setButtonEnabled(btn_, false);
  rotateTo(btn_, {0, 0, -83}, 1);
  playEffect(fir_);
  playSound(gasBurning_);
  setScriptEnabled(pan_, "jump", true);
  playGroup(lit_);
  pauseGroup(knobHint_);
  scaleTo(hand_, {0, 0, 0}, 0);
}

}  // namespace tc
