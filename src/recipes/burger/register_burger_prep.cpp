#include "recipes/burger/baking_scene3.h"
#include "recipes/burger/mixiing_scene1.h"
#include "recipes/burger/shap_scene2.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Burger mixing, patty shaping and frying.
void registerBurgerPrepScripts(ScriptRegistry& r) {
  Mixiing_Scene1::registerClass(r);
  Shap_Scene2::registerClass(r);
  baking_Scene3::registerClass(r);
}

}  // namespace tc
