/*
 * Turns a press on a recipe button into a delayed scene change: the operation places the sparkle
 * and starts its routine, which waits a second and calls `routeTo`. That stores the target in the
 * game state and loads "Loading".
 */
#include "frame/recipe_selection.h"

namespace tc {

void SceneTwo::start() {
  startAutoScroll(panel_, 1, 0, 2, ScrollAxes::Horizontal);
}

void SceneTwo::sparkleOnPressed() {
  // With no pressed control the sparkle keeps its place, and the effect still plays there.
  if (GameObject* pressed = lastPressedControl()) setPosition(sparkle_, pressed->worldPos());
  playEffect(sparkle_);
}

void SceneTwo::Burger() {
  sparkleOnPressed();
  startRoutine("b", b());
}

void SceneTwo::Piza() {
  sparkleOnPressed();
  startRoutine("p", p());
}

void SceneTwo::HOtBurger() {
  sparkleOnPressed();
  startRoutine("h", h());
}

Routine SceneTwo::b() {
  co_await wait(1);
  routeTo("Mixiing_Scene1");
}

Routine SceneTwo::p() {
  co_await wait(1);
  routeTo("Piza_mixing");
}

Routine SceneTwo::h() {
  co_await wait(1);
  routeTo("HOtdogBagkin_Scene3");
}

void SceneTwo::registerClass(ScriptRegistry& r) {
  r.add<SceneTwo>("SceneTwo")
      .op("Burger", &SceneTwo::Burger)
      .op("Piza", &SceneTwo::Piza)
      .op("HOtBurger", &SceneTwo::HOtBurger)
      .op("scoral", &SceneTwo::scoral)
      .routine("b", &SceneTwo::b)
      .routine("p", &SceneTwo::p)
      .routine("h", &SceneTwo::h);
}

}  // namespace tc
