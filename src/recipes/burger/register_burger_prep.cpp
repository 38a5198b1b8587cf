#include "game/register_scripts.h"
#include "recipes/burger/mixiing_scene1.h"

namespace tc {

// Burger mixing, patty shaping and frying.
void registerBurgerPrepScripts(ScriptRegistry& r) {
  addCookingController<Mixiing_Scene1>(r, "Mixiing_Scene1")
      .op("Egg_anim", &Mixiing_Scene1::Egg_anim)
      .routine("eg", &Mixiing_Scene1::eg)
      .op("bl_ind", &Mixiing_Scene1::bl_ind)
      .op("sp_ind", &Mixiing_Scene1::sp_ind)
      .op("sp_ind1", &Mixiing_Scene1::sp_ind1)
      .op("sp_ind2", &Mixiing_Scene1::sp_ind2)
      .needs({"bowl",       "beef_bowl",   "onion_bowl",   "garlic_bowl",  "bf",         "pf",
              "gf",         "milk",        "spoon",        "spoon1",       "spoon2",     "sp",
              "sp1",        "sp2",         "poder_bowl",   "salt_bowl",    "souce_bowl", "beef",
              "milk_layer", "onion",       "garlic",       "b_poder",      "salt",       "souce",
              "egg",        "Egg",         "Mixing_spoon", "Mixing_layer", "bl_ind",     "sp_ind",
              "sp_ind1",    "sp_ind2",     "bp",           "pp",           "gp",         "pp1",
              "sl",         "p1",          "mp",           "bul",          "good",       "win",
              "add_thing",  "flour_sound", "milk_s",       "mix_batter",   "add_egg",    "done"})
      .groups({"1", "2", "3", "4", "5", "6", "7", "8", "111"});
}

}  // namespace tc
