#include "recipes/burger/cuttin_scene4.h"
#include "recipes/burger/toping_scene5.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Bun cutting and burger topping.
void registerBurgerFinishScripts(ScriptRegistry& r) {
  Cuttin_Scene4::registerClass(r);
  Toping_Scene5::registerClass(r);
}

}  // namespace tc
