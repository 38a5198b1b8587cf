#include "recipes/burger/cuttin_scene4.h"
#include "recipes/burger/toping_scene5.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Bun cutting and burger topping.
void registerBurgerFinishScripts(ScriptRegistry& r) {
  addCookingController<Cuttin_Scene4>(r, "Cuttin_Scene4")
      .op("hand", &Cuttin_Scene4::hand)
      .needs({"plate", "knife11", "knife", "line", "bun-up", "hand", "cutting_bread", "nicelydone",
              "done", "good"})
      .groups({"1", "111"});

  auto topping = addCookingController<Toping_Scene5>(r, "Toping_Scene5");
  topping.op("cheez_cg", &Toping_Scene5::cheez_cg)
      .op("Meats_cg", &Toping_Scene5::Meats_cg)
      .op("vegetable_cg", &Toping_Scene5::vegetable_cg)
      .op("hand", &Toping_Scene5::hand)
      .op("drop", &Toping_Scene5::drop)
      .op("pati", &Toping_Scene5::pati)
      .op("ind_cation", &Toping_Scene5::ind_cation)
      .op("Sound_partical", &Toping_Scene5::Sound_partical)
      .needs({"plate", "beef", "bun-up", "c1", "m1", "v1", "ketchup", "sauce-2", "kp", "finger",
              "hand", "pour1", "done", "fantastic", "good"})
      .groups({"1", "2", "3", "5", "111"});
  addShelfScroll(topping);
  addRewardedUnlock(topping);
}

}  // namespace tc
