#include "frame/recipe_selection.h"

namespace tc {

void SceneTwo::start() {
  startAutoScroll("Panel", 1, 0, 2, ScrollAxes::Horizontal);
}

void SceneTwo::sparkleOnPressed() {
  if (GameObject* pressed = lastPressedControl()) setPosition("p_btn", pressed->worldPos());
  playEffect("p_btn");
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

}  // namespace tc
