#include "recipes/hotdog/decoration_scene5.h"
#include "recipes/hotdog/hotdog_bagkin_scene3.h"
#include "recipes/hotdog/hotdog_cutting_scene4.h"
#include "recipes/hotdog/meatdog_bagkin_scene4.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Onion frying, bun cutting and toasting, sausage frying and decoration.
void registerHotdogScripts(ScriptRegistry& r) {
  HOtdogBagkin_Scene3::registerClass(r);
  HotDogCutting_Scene4::registerClass(r);
  MeatdogBagkin_Scene4::registerClass(r);
  Decoration_Scene5::registerClass(r);
}

}  // namespace tc
