#include "behaviours/behaviour_scripts.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/eating/bite_script.h"
#include "behaviours/eating/dish_helpers.h"
#include "behaviours/eating/eat_controllers.h"
#include "behaviours/eating/final_scene.h"
#include "behaviours/small/decorations.h"
#include "behaviours/small/sprinkle_choice.h"

namespace tc {

void registerBehaviourScripts(ScriptRegistry& r) {
  // Hops, spins, pulsing buttons, sprinkle choice. The shelf scroll and the rewarded unlock
  // are carried by the controllers that use them.
  jump::registerClass(r);
  Rotation::registerClass(r);
  ButtonEffect::registerClass(r);
  ScaleBtnEffect::registerClass(r);
  Instiant::registerClass(r);
  // The recipes' drag scripts and the plain drag.
  Burger_Drage::registerClass(r);
  HotDog_Drage::registerClass(r);
  Piza_Drage::registerClass(r);
  Drag::registerClass(r);
  // Eating controllers, bite scripts, the mask placer and the dish helpers.
  EatBurger::registerClass(r);
  EatPiza5::registerClass(r);
  HotDogEat::registerClass(r);
  EatScript::registerClass(r);
  EatScript1::registerClass(r);
  EatScriptPiza::registerClass(r);
  FinalScene1::registerClass(r);
  DishStandIn::registerClass(r);
  CleanPlate::registerClass(r);
}

}  // namespace tc
