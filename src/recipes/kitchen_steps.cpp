#include "recipes/kitchen_steps.h"

#include "behaviours/drag/tween_opts.h"

namespace tc {

void EggCrackScene::Egg_anim() {
  setButtonEnabled("Egg", false);
  startRoutine("eg", eg());
}

Routine EggCrackScene::eg() {
  co_await wait(0.5);
  playSound("add_egg");
  playAnimation("Egg");
  scaleTo("egg", {1, 1, 0}, 0, after(1.2f));
  destroyObject("Egg", 1.1f);
  playGroup("8");
}

void StoveScene::stove() {
  setButtonEnabled("btn", false);
  rotateTo("btn", {0, 0, -83}, 1);
  playEffect("fir");
  playSound("gas_burning");
  setScriptEnabled("pan", "jump", true);
  playGroup("1");
  pauseGroup("12");
  scaleTo("hand", {0, 0, 0}, 0);
}

}  // namespace tc
