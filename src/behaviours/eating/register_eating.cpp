/*
 * Registers the eating scripts by name, together with the objects and groups each one lists as
 * needed. Two templates hold what the controllers and the bite scripts have in common, so a new
 * script of either kind is added with a single call.
 */
#include "behaviours/behaviour_scripts.h"
#include "behaviours/eating/bite_script.h"
#include "behaviours/eating/dish_helpers.h"
#include "behaviours/eating/eat_controllers.h"
#include "behaviours/eating/final_scene.h"

namespace tc {

namespace {

template <class T>
ClassBuilder<T> addEatController(ScriptRegistry& r, const std::string& name) {
  auto b = r.add<T>(name);
  b.op("home", &T::home).op("replay", &T::replay).op("rateus", &T::rateus);
  b.routine("RateUsCall", &T::RateUsCall);
  // The builder is returned so that each caller can append its own needs.
  return b;
}

// DepthMask is listed here because the placer owned by a bite script looks the mask up under that
// script's name.
template <class T>
void addBiteScript(ScriptRegistry& r, const std::string& name) {
  r.add<T>(name)
      .needs({"DPM", "emp1", "eat_partical", "eat", "yummy", "DepthMask"})
      .groups({"1", "2", "3"});
}

}  // namespace

// Eating controllers, bite scripts and the mask placer.
void registerEatingScripts(ScriptRegistry& r) {
  addEatController<EatBurger>(r, "EatBurger").needs({"plate"});
  addEatController<EatPiza5>(r, "EatPiza5").needs({"piza"});
  addEatController<HotDogEat>(r, "HotDogEat").needs({"plate"}).groups({"11"});
  addBiteScript<EatScript>(r, "EatScript");
  addBiteScript<EatScript1>(r, "EatScript1");
  addBiteScript<EatScriptPiza>(r, "EatScriptPiza");
  r.add<FinalScene1>("FinalScene1").needs({"DepthMask"});
  r.add<DishStandIn>("DishStandIn");
  r.add<CleanPlate>("CleanPlate").op("eatUp", &CleanPlate::eatUp);
}

}  // namespace tc
