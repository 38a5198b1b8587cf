#include "recipes/recipe_scripts.h"

#include "recipes/burger/baking_scene3.h"
#include "recipes/burger/cuttin_scene4.h"
#include "recipes/burger/mixiing_scene1.h"
#include "recipes/burger/shap_scene2.h"
#include "recipes/burger/toping_scene5.h"
#include "recipes/hotdog/decoration_scene5.h"
#include "recipes/hotdog/hotdog_bagkin_scene3.h"
#include "recipes/hotdog/hotdog_cutting_scene4.h"
#include "recipes/hotdog/meatdog_bagkin_scene4.h"
#include "recipes/pizza/baking_piza.h"
#include "recipes/pizza/carried_stand_in.h"
#include "recipes/pizza/piza_mixing.h"
#include "recipes/pizza/piza_toping4.h"
#include "recipes/pizza/roallin_scene2.h"
#include "recipes/pizza/topping_taps.h"

namespace tc {

void registerRecipeScripts(ScriptRegistry& r) {
  // Burger: mixing, patty shaping, frying, bun cutting, topping.
  Mixiing_Scene1::registerClass(r);
  Shap_Scene2::registerClass(r);
  baking_Scene3::registerClass(r);
  Cuttin_Scene4::registerClass(r);
  Toping_Scene5::registerClass(r);
  // Pizza: dough mixing, rolling, oven baking with sprinkles, topping.
  Piza_mixing::registerClass(r);
  Roallin_Scene2::registerClass(r);
  Baking_piza::registerClass(r);
  fingertoping1::registerClass(r);
  Piza_toping4::registerClass(r);
  fingertoping::registerClass(r);
  CarriedDishStandIn::registerClass(r);
  // Hot dog: onion frying, bun cutting and toasting, sausage frying, decoration.
  HOtdogBagkin_Scene3::registerClass(r);
  HotDogCutting_Scene4::registerClass(r);
  MeatdogBagkin_Scene4::registerClass(r);
  Decoration_Scene5::registerClass(r);
}

}  // namespace tc
